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

    /// Seconds left to live unless the controller refreshes it.
    double active = 0.5;
};

}  // namespace game
