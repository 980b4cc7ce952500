#pragma once
// CMenuFade: the black backdrop beneath a popup. It catches every click that
// misses the popup and lives while its controller keeps refreshing it, then
// goes about 0.05 s after its popup.

#include "platform/nodes/ColorRect.hpp"

namespace game {

class CMenuFade : public platform::ColorRect {
public:
    CMenuFade();
    const char* class_name() const override { return "CMenuFade"; }
    void _process(double delta) override;

    /// Called by the controller every frame: the backdrop stays while its popup
    /// does, however long a frame takes.
    void keep_alive();

    /// Seconds left to live unless the controller refreshes it.
    double active = 0.5;

private:
    bool kept_ = false;  // refreshed since the backdrop's last frame
};

}  // namespace game
