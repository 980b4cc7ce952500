#pragma once
// ReportButton: one category's button in the report menu, with the
// category's name and, off Android, its key in brackets; the category's key
// presses it while the menu is open.

#include <string>

#include "platform/scene/Control.hpp"

namespace game {

class CButton;
class ReportMenu;

class ReportButton : public platform::Control {
public:
    static inline const platform::Vector2 SIZE_ANDROID{800, 90};
    static inline const platform::Vector2 SIZE_PC{800, 90};
    static constexpr int FONT_ANDROID = 64;
    static constexpr int FONT_PC = 64;
    /// The room left free at either end of the text.
    static constexpr double TEXT_MARGIN = 24.0;

    explicit ReportButton(std::string name = "ReportButton") : platform::Control(std::move(name)) {}
    const char* class_name() const override { return "ReportButton"; }

    void set_title(const std::string& t) { _title = t; }
    CButton* get_button() const;
    void _process(double delta) override;

    ReportMenu* parent_menu = nullptr;
    std::string _keybind;
    std::string _title;

protected:
    void _enter_tree() override;
};

}  // namespace game
