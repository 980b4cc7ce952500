#pragma once
// SdlWindow: the game's window on SDL2 with a GL ES 2 context and the GL
// renderer. The configured screen (1920x1080) is drawn offscreen and shown
// scaled to the window with black bars; mouse positions come back in
// configured-screen pixels. F11 and Alt+Enter toggle desktop fullscreen (those
// key presses are not passed on).
//
// Offscreen mode (for --headless --screenshot) opens no visible window and
// needs no display: it uses SDL's offscreen video driver (EGL, e.g. Mesa's
// software renderer), falling back to a hidden window when that is missing.
//
// The app owns the frame loop; nothing here blocks:
//   auto win = SdlWindow::open("Watchpost");
//   while (running) {
//       input.begin_frame();
//       events.clear();
//       win->poll(input, events);            // -> signals, quit
//       step(delta);                          // game frame
//       win->renderer().begin_frame(black);   // draw the tree
//       ...
//       win->renderer().end_frame();
//       win->present();
//   }

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/backend/sdl/DesktopLook.hpp"
#include "platform/backend/sdl/SdlFingers.hpp"
#include "platform/backend/sdl/SdlPads.hpp"
#include "platform/backend/sdl/WindowEvent.hpp"
#include "platform/input/InputState.hpp"
#include "platform/os/PointerMode.hpp"
#include "platform/render/Renderer.hpp"

struct SDL_Window;

namespace platform {

class GLES2Renderer;


struct WindowOptions {
    int width = 1280;                     ///< starting window size (windowed)
    int height = 720;
    Vector2 screen_size = {1920, 1080};   ///< the configured screen everything is drawn in
    bool offscreen = false;               ///< no visible window (headless screenshots)
    bool shoot_as_window = false;         ///< offscreen: screenshots show width x height as a window would
    bool vsync = true;
    bool fullscreen = false;
    DesktopNames names;                   ///< what the desktop knows the window by
    std::string icon_file;                ///< a PNG: the window's icon (none: the system's)
    std::string pad_mappings_file;        ///< SDL controller mappings for pads SDL does not know
};

class SdlWindow {
public:
    /// Opens the window, its GL context and renderer; nullptr (and one logged error) on failure.
    static std::unique_ptr<SdlWindow> open(const std::string& title,
                                           const WindowOptions& options = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Takes every pending event: writes keys, pad and mouse buttons, fingers, pointer and text into input and
    /// appends the events in order. Does not call input.begin_frame(); the app does, first.
    void poll(InputState& input, std::vector<WindowEvent>& events);
    /// The GL renderer that draws the configured screen.
    Renderer& renderer();
    /// Shows the finished frame in the window (after renderer().end_frame()); offscreen: nothing.
    void present();
    /// Writes the last finished frame as a PNG, of the configured size (offscreen with
    /// shoot_as_window: as the window of its size shows it); false on failure.
    bool screenshot(const std::string& path);

    /// Takes effect with the frame's present (or the next poll): the desk asks for the captured
    /// pointer and at once for the hidden one to centre it, and each change is a round of grabs
    /// with the X server, so only the last mode of a frame is given to the system (a capture
    /// among them still centres the pointer).
    void set_pointer_mode(PointerMode mode);
    /// Puts text on the system clipboard; false (with a warning logged) when the system refuses.
    bool set_clipboard_text(const std::string& text);
    /// The system clipboard's text ("" when it holds none); none when it cannot be read.
    std::optional<std::string> clipboard_text() const;
    PointerMode pointer_mode() const { return pointer_mode_; }
    /// Desktop fullscreen (true) or the window (false).
    void set_fullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    /// Whether typed-text events are produced (a text field has the focus). On by default.
    void set_text_input(bool on);

    /// Drops the GL context and makes a new one, as a phone that put the game away does: the
    /// renderer goes through its lost context and builds everything again (the tests' and the
    /// input scripts' way to force a loss). False (logged) when no new context comes; nothing
    /// is drawn then.
    bool recreate_context();

    bool offscreen() const { return offscreen_; }
    Vector2 screen_size() const { return screen_size_; }
    /// The window's size in window pixels; offscreen, the size of the window it stands for.
    Vector2 window_size() const;
    /// The drawable size of the window in pixels.
    Vector2 drawable_size() const;
    /// A point in window coordinates, in configured-screen pixels.
    Vector2 to_screen(double window_x, double window_y) const;

private:
    SdlWindow() = default;
    void release_all(InputState& input);
    /// Gives the system the pointer mode asked for since the last time.
    void apply_pointer_mode();
    /// In a web page: follows the canvas losing its WebGL context and getting it back.
    void watch_page_context();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GLES2Renderer> renderer_;
    Vector2 screen_size_;
    bool offscreen_ = false;
    Vector2 shot_window_;  // offscreen: the window its screenshots show; (0, 0): none
    bool fullscreen_ = false;
    PointerMode pointer_mode_ = PointerMode::Visible;
    bool pointer_pending_ = false;  // a mode asked for, not given to the system yet
    bool centre_wanted_ = false;    // ... and a capture among the modes asked for
    bool centre_pending_ = false;   // the pointer was centred: the next poll says so
    std::unordered_set<KeyCode> held_keys_;
    std::unordered_set<KeyCode> swallowed_keys_;  // F11 / Alt+Enter: their release is not passed on
    std::unique_ptr<SdlPads> pads_;               // from the first present on (SDL needs the video first)
    std::string pad_mappings_file_;
    SdlFingers fingers_;
};

}  // namespace platform
