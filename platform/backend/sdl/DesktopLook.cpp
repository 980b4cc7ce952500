/*
 * Tells the desktop how to present the program: its names, whether the compositor steps aside, and
 * the window's icon. name_the_app() has to run before SDL starts its video, and
 * bypass_compositor_when_created() before the window is created; the other two act on an existing
 * window. A failed icon is logged and the window goes on without it.
 */
#include "platform/backend/sdl/DesktopLook.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <cstdlib>
#if defined(SDL_VIDEO_DRIVER_X11) && defined(WATCHPOST_X11)
#include <X11/Xatom.h>
#endif

#include "platform/core/Log.hpp"
#include "platform/os/FileSystem.hpp"
#include "platform/resources/Image.hpp"

namespace platform {
namespace {

// SDL reads the window class from the environment when the video starts.
void set_unless_given(const char* variable, const std::string& value) {
    // The final 0 keeps a value already in the environment.
    if (!value.empty()) setenv(variable, value.c_str(), 0);
}

}  // namespace

void name_the_app(const DesktopNames& names) {
    set_unless_given("SDL_APP_NAME", names.app_name);
    set_unless_given("SDL_VIDEO_X11_WMCLASS", names.window_class);
    set_unless_given("SDL_VIDEO_WAYLAND_WMCLASS", names.app_id);
}

void bypass_compositor_when_created(bool fullscreen) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, fullscreen ? "1" : "0");
}

void bypass_compositor(SDL_Window* window, bool on) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(WATCHPOST_X11)
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the struct, so it must be set first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const Atom bypass = XInternAtom(display, "_NET_WM_BYPASS_COMPOSITOR", False);
    // Xlib takes format 32 data as C longs, even where a long has 64 bits.
    const long value = on ? 1 : 0;
    XChangeProperty(display, info.info.x11.window, bypass, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
    XFlush(display);
#else
    (void)window;
    (void)on;
#endif
}

void set_window_icon(SDL_Window* window, const std::string& path) {
    std::string why;
    const auto bytes = fs::read_file(path, &why);
    if (!bytes) {
        log::error("window icon " + path + " " + why);
        return;
    }
    auto image = Image::decode_png(*bytes, &why);
    if (!image) {
        log::error("window icon " + path + " is not a picture: " + why);
        return;
    }
    // The surface borrows the image's pixels, so image must outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image->rgba.data(), image->width, image->height, 32,
                                                              image->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log::error(std::string("window icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace platform
