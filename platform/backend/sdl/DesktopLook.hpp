#pragma once
// DesktopLook: how the game's window presents itself to the desktop: the names
// a dock, a task bar and a volume applet know it by, its icon, and whether the
// compositor is bypassed (only in full screen, so a window keeps the desktop's
// shadows and smooth resizing).

#include <string>

struct SDL_Window;

namespace platform {

struct DesktopNames {
    std::string app_name;      ///< the game's name for the system ("Watchpost"), e.g. in volume applets
    std::string window_class;  ///< X11's WM_CLASS, the desktop entry's StartupWMClass ("watchpost")
    std::string app_id;        ///< Wayland's app id, the desktop entry's name ("org.watchpost.Watchpost")
};

/// Gives SDL the names; before the video starts. A player's own SDL settings in the
/// environment still win. Empty names are left to SDL.
void name_the_app(const DesktopNames& names);
/// Whether a window created now bypasses the compositor; before the window is created.
void bypass_compositor_when_created(bool fullscreen);
/// Puts the window's bypass of the compositor on (full screen) or off; nothing where the
/// window is no X11 window.
void bypass_compositor(SDL_Window* window, bool on);
/// The PNG at `path` as the window's icon; a missing or broken file is logged, the window
/// keeps the system's icon.
void set_window_icon(SDL_Window* window, const std::string& path);

}  // namespace platform
