#pragma once
// ListHolder: an entry of a popup's vertical list that has no size of its own,
// so consecutive entries stand apart by the list's spacing alone.

#include <memory>
#include <string>

#include "platform/scene/Control.hpp"

namespace game {

inline std::unique_ptr<platform::Control> make_list_holder(const std::string& name) {
    auto holder = std::make_unique<platform::Control>(name);
    holder->mouse_filter = platform::Control::MouseFilter::Ignore;
    return holder;
}

}  // namespace game
