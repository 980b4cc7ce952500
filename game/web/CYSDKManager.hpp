#pragma once
// CYSDKManager: the bridge to the web page that hosts the web build: whether
// the game runs in a web page, and the page's banner functions.

#include <string>

namespace game {

/// The host page's window object, reached through the platform's bridge.
class HostWindow {
public:
    /// Calls a function of the page's window object without arguments; a page
    /// without that function is left as it is.
    void call(const std::string& function) const;
};

class CYSDKManager {
public:
    void setup() {}
    /// True when the program runs as the web build (or is forced to behave so).
    bool is_html5_ready() const;
    bool is_ready_to_show() const { return is_html5_ready(); }
    void show_banner();
    void hide_banner();
    HostWindow get_interface_window() const { return {}; }
};

}  // namespace game
