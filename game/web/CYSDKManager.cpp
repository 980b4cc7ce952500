/*
 * Passes banner requests on to functions of the host page, and drops them when the program does
 * not run as the web build.
 */
#include "game/web/CYSDKManager.hpp"

#include "game/core/Program.hpp"
#include "platform/core/Trace.hpp"

namespace game {

void HostWindow::call(const std::string& function) const { program().os().call_host_function(function); }

bool CYSDKManager::is_html5_ready() const { return program().os().is_web(); }

void CYSDKManager::show_banner() {
    if (!is_ready_to_show()) return;
    // Traced after the check, so dropped requests leave no event.
    platform::trace::event_word("banner", "show");
    get_interface_window().call("show_banner");
}

void CYSDKManager::hide_banner() {
    if (!is_ready_to_show()) return;
    platform::trace::event_word("banner", "hide");
    get_interface_window().call("hide_banner");
}

}  // namespace game
