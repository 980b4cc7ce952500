#pragma once
// ReportMenu: the popup "report_menu", one button per report category; it
// sends at most one report.

#include <string>

#include "platform/scene/Node2D.hpp"

namespace game {

class ReportMenu : public platform::Node2D {
public:
    static constexpr double ANDROID_SPACING = 150.0;

    explicit ReportMenu(std::string name = "ReportMenu") : platform::Node2D(std::move(name)) {}
    const char* class_name() const override { return "ReportMenu"; }

    /// The handler of every button: sends the report of category c once, then closes.
    void _on_button(const std::string& c);

    bool reported = false;

protected:
    void _ready() override;
};

}  // namespace game
