#include "platform/backend/sdl/SdlWindow.hpp"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include "platform/backend/sdl/SdlKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/GLES2Renderer.hpp"
#include "platform/render/Letterbox.hpp"

namespace platform {
namespace {

void request_gles2() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

// Starts the video subsystem, with the offscreen driver if asked (a player's own
// SDL_VIDEODRIVER setting still wins otherwise).
bool init_video(bool offscreen) {
    if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // The close button is the game's to answer (it may ask first); a quit from the system
    // (SIGTERM, logging out) still arrives as SDL_QUIT.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

// Until its first picture a window holds whatever the system left in it. The start screen
// fades in from black and the letterbox is black, so the window shows black from the moment
// it opens, while the renderer and the first screen are still being made.
void show_black(SDL_Window* window) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
}

// The page shows its own word with a Reload button in place of a black canvas (web/gl_context.js).
void tell_page_no_graphics() {
#ifdef __EMSCRIPTEN__
    emscripten_run_script("if (typeof window.watchpostNoGraphics === 'function') window.watchpostNoGraphics();");
#endif
}

int mouse_button(Uint8 sdl_button) {
    switch (sdl_button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, const WindowOptions& options) {
    std::unique_ptr<SdlWindow> win(new SdlWindow());
    win->screen_size_ = options.screen_size;
    win->offscreen_ = options.offscreen;
    if (options.offscreen && options.shoot_as_window) win->shot_window_ = Vector2(options.width, options.height);

    win->pad_mappings_file_ = options.pad_mappings_file;
    name_the_app(options.names);
    bypass_compositor_when_created(options.fullscreen);
    bool hidden_fallback = false;
    if (!init_video(options.offscreen)) {
        if (!options.offscreen) {
            log::error(std::string("window: video cannot start: ") + SDL_GetError());
            return nullptr;
        }
        log::info(std::string("window: no offscreen video driver (") + SDL_GetError() +
                  "); using a hidden window, which needs a display");
        hidden_fallback = true;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
        if (!init_video(false)) {
            log::error(std::string("window: video cannot start: ") + SDL_GetError());
            return nullptr;
        }
    }
    request_gles2();
    Uint32 flags = SDL_WINDOW_OPENGL;
    int w = options.width, h = options.height;
    if (options.offscreen) {
        flags |= SDL_WINDOW_HIDDEN;
        w = h = 64;  // the picture is drawn offscreen; this surface is never shown
    } else {
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    }
    win->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    w, h, flags);
    if (!win->window_) {
        log::error(std::string("window: cannot be created: ") + SDL_GetError());
        tell_page_no_graphics();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    win->context_ = SDL_GL_CreateContext(win->window_);
    if (!win->context_) {
        log::error(std::string("window: no OpenGL ES 2 context: ") + SDL_GetError());
        tell_page_no_graphics();
        return nullptr;  // the destructor closes the window
    }
    if (!options.offscreen) {
        SDL_SetWindowMinimumSize(win->window_, 200, 180);  // --window's smallest side is 200
        if (!options.icon_file.empty()) set_window_icon(win->window_, options.icon_file);
        if (options.vsync && SDL_GL_SetSwapInterval(1) != 0)
            log::warning(std::string("window: no vsync: ") + SDL_GetError());
        if (options.fullscreen) win->set_fullscreen(true);
        show_black(win->window_);
    }
    win->renderer_ = std::make_unique<GLES2Renderer>(options.screen_size);
    if (!win->renderer_->ok()) {
        log::error("window: the renderer cannot start on this GL");
        tell_page_no_graphics();
        return nullptr;
    }
    win->watch_page_context();
    if (hidden_fallback) win->offscreen_ = true;
    return win;
}

void SdlWindow::watch_page_context() {
#ifdef __EMSCRIPTEN__
    // Taking the loss (true: its default is prevented) is what lets the browser give the
    // canvas its context back; until then nothing is drawn.
    emscripten_set_webglcontextlost_callback("#canvas", renderer_.get(), false,
                                             [](int, const void*, void* renderer) -> EM_BOOL {
                                                 static_cast<GLES2Renderer*>(renderer)->context_lost();
                                                 return EM_TRUE;
                                             });
    emscripten_set_webglcontextrestored_callback("#canvas", renderer_.get(), false,
                                                 [](int, const void*, void* renderer) -> EM_BOOL {
                                                     if (!static_cast<GLES2Renderer*>(renderer)->context_restored())
                                                         tell_page_no_graphics();
                                                     return EM_TRUE;
                                                 });
#endif
}

bool SdlWindow::recreate_context() {
    renderer_->context_lost();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        log::error(std::string("window: no new OpenGL ES 2 context: ") + SDL_GetError());
        return false;
    }
    return renderer_->context_restored();
}

SdlWindow::~SdlWindow() {
    pads_.reset();
    renderer_.reset();  // its GL objects go while the context is still current
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

Renderer& SdlWindow::renderer() { return *renderer_; }

Vector2 SdlWindow::drawable_size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {double(w), double(h)};
}

Vector2 SdlWindow::window_size() const {
    if (offscreen_) return shot_window_.x > 0 ? shot_window_ : screen_size_;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {double(w), double(h)};
}

Vector2 SdlWindow::to_screen(double window_x, double window_y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Vector2 drawable = drawable_size();
    const double sx = ww > 0 ? drawable.x / ww : 1.0, sy = wh > 0 ? drawable.y / wh : 1.0;
    return Letterbox::fit(screen_size_, drawable).to_screen({window_x * sx, window_y * sy});
}

void SdlWindow::release_all(InputState& input) {
    for (KeyCode k : held_keys_) input.release_key(k);
    held_keys_.clear();
    for (int b = 0; b < 3; ++b) input.release_mouse(b);
    fingers_.release_all(input);
    if (pads_) pads_->release_all(input);
}

void SdlWindow::poll(InputState& input, std::vector<WindowEvent>& events) {
    apply_pointer_mode();
    if (centre_pending_) {
        input.set_mouse_position(screen_size_ * 0.5);
        centre_pending_ = false;
    }
    const SdlFingers::ToScreen finger_to_screen = [this](double x_share, double y_share) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return to_screen(x_share * w, y_share * h);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                events.emplace_back(WindowEvent::Type::Quit);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    events.emplace_back(WindowEvent::Type::Close);
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    WindowEvent ev(WindowEvent::Type::Resized);
                    ev.size = Vector2(e.window.data1, e.window.data2);
                    events.push_back(ev);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    events.emplace_back(WindowEvent::Type::FocusGained);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // Key releases that happen elsewhere never arrive; nothing may stay held.
                    release_all(input);
                    events.emplace_back(WindowEvent::Type::FocusLost);
                }
                break;
            case SDL_KEYDOWN: {
                const KeyCode key = key_code_of(e.key.keysym);
                if (key == 0) break;
                const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
                if (key == SDLK_F11 || (enter && (e.key.keysym.mod & KMOD_ALT))) {
                    if (!e.key.repeat) set_fullscreen(!fullscreen_);
                    swallowed_keys_.insert(key);
                    break;
                }
                if (!e.key.repeat) {
                    held_keys_.insert(key);
                    input.press_key(key);
                }
                WindowEvent ev(WindowEvent::Type::KeyDown);
                ev.key = key;
                ev.repeat = e.key.repeat != 0;
                events.push_back(ev);
                break;
            }
            case SDL_KEYUP: {
                const KeyCode key = key_code_of(e.key.keysym);
                if (key == 0) break;
                if (swallowed_keys_.erase(key)) break;
                held_keys_.erase(key);
                input.release_key(key);
                WindowEvent ev(WindowEvent::Type::KeyUp);
                ev.key = key;
                events.push_back(ev);
                break;
            }
            case SDL_MOUSEMOTION:
                // A finger is read as a finger: SDL's mouse made of it is no mouse.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                input.set_mouse_position(to_screen(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const int b = mouse_button(e.button.button);
                if (b < 0 || e.button.which == SDL_TOUCH_MOUSEID) break;
                const Vector2 at = to_screen(e.button.x, e.button.y);
                input.set_mouse_position(at);
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                if (down)
                    input.press_mouse(b);
                else
                    input.release_mouse(b);
                WindowEvent ev(down ? WindowEvent::Type::MouseDown : WindowEvent::Type::MouseUp);
                ev.button = b;
                ev.position = at;
                events.push_back(ev);
                break;
            }
            case SDL_MOUSEWHEEL: {
                WindowEvent ev(WindowEvent::Type::Wheel);
                const double flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0 : 1.0;
                ev.wheel = Vector2(e.wheel.x, e.wheel.y) * flip;
                ev.position = input.mouse_position();
                events.push_back(ev);
                break;
            }
            case SDL_RENDER_DEVICE_RESET:
                // A phone's system took the GL context while the game was away and SDL has made
                // a new, current one: everything the renderer had is gone with the old one.
                context_ = SDL_GL_GetCurrentContext();
                renderer_->context_lost();
                renderer_->context_restored();
                break;
            case SDL_TEXTINPUT: {
                input.add_text(e.text.text);
                WindowEvent ev(WindowEvent::Type::Text);
                ev.text = e.text.text;
                events.push_back(ev);
                break;
            }
            default:
                if (fingers_.handle(e, input, finger_to_screen)) break;
                if (pads_) pads_->handle(e, input);
                break;
        }
    }
}

void SdlWindow::present() {
    if (offscreen_) return;
    apply_pointer_mode();
    const Vector2 d = drawable_size();
    renderer_->present_to_window(int(d.x), int(d.y));
    SDL_GL_SwapWindow(window_);
    // The pads start once the first picture is up, not before it: those plugged in already
    // arrive with the next poll, ahead of the next tick. A headless run (offscreen) takes its
    // input from its script alone.
    if (!pads_) pads_ = std::make_unique<SdlPads>(pad_mappings_file_);
}

bool SdlWindow::screenshot(const std::string& path) {
    if (shot_window_.x <= 0) return renderer_->save_screenshot(path);
    return Renderer::save_picture(renderer_->read_window_frame(int(shot_window_.x), int(shot_window_.y)), path);
}

bool SdlWindow::set_clipboard_text(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    log::warning(std::string("the clipboard refused the text: ") + SDL_GetError());
    return false;
}

std::optional<std::string> SdlWindow::clipboard_text() const {
    if (!SDL_HasClipboardText()) return std::string();
    char* text = SDL_GetClipboardText();
    if (!text) return std::nullopt;
    std::string out = text;
    SDL_free(text);
    return out;
}

void SdlWindow::set_pointer_mode(PointerMode mode) {
    pointer_mode_ = mode;
    if (offscreen_) return;
    pointer_pending_ = true;
    if (mode == PointerMode::Captured) centre_wanted_ = true;
}

void SdlWindow::apply_pointer_mode() {
    if (!pointer_pending_) return;
    pointer_pending_ = false;
    if (centre_wanted_) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        SDL_WarpMouseInWindow(window_, w / 2, h / 2);
        centre_wanted_ = false;
        centre_pending_ = true;
    }
    SDL_SetRelativeMouseMode(pointer_mode_ == PointerMode::Captured ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(pointer_mode_ == PointerMode::Visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlWindow::set_fullscreen(bool on) {
    if (offscreen_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::warning(std::string("window: fullscreen cannot change: ") + SDL_GetError());
        return;
    }
    fullscreen_ = on;
    // Bypassing the compositor saves a copy of each frame in full screen; in a window it
    // would cost the desktop its shadows and smooth resizing.
    bypass_compositor(window_, on);
}

void SdlWindow::set_text_input(bool on) {
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace platform
