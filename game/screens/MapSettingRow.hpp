#pragma once
// MapSettingRow: one shift rule in the shift setup: its title, and either a
// toggle (a yes/no rule) or a number field (a whole-number rule) beside the
// value in force. Every edit changes the rule at once; it is stored only when
// the shift starts.
//
// While a number field has the focus the input gate is closed, so typing
// fires no key action and clicks no button; only Enter in a number field
// opens it again (losing the focus does not).

#include <cstdint>
#include <string>

#include "platform/core/Variant.hpp"
#include "platform/scene/Control.hpp"

namespace platform {
class ColorRect;
class LineEdit;
}  // namespace platform

namespace game {

class CButton;
class CLabel;

class MapSettingRow : public platform::Control {
public:
    explicit MapSettingRow(std::string name = "MapSettingRow") : platform::Control(std::move(name)) {}
    const char* class_name() const override { return "MapSettingRow"; }

    /// Shows text in the title label.
    void set_title(const std::string& text);
    /// Binds the row to shift setting s; keeps the toggle or the number field, frees the other.
    void set_setting(const std::string& s);
    /// A typed text read leniently as a whole number: digits before the first "." in order,
    /// other characters skipped, a "-" before the first non-zero digit negates; no digit gives 0.
    static std::int64_t text_to_int(const std::string& text);
    /// v kept within the setting's (minimum, maximum).
    std::int64_t limit(std::int64_t v) const;
    /// The text the value label shows now.
    std::string value_text() const;

    void _process(double delta) override;

    std::string setting;
    bool is_boolean = true;
    platform::Variant value;
    platform::Color color_normal{0, 0, 0, 1.0};
    platform::Color color_focus{0.15, 0.15, 0.15, 1.0};

    platform::ColorRect* value_rect = nullptr;
    platform::LineEdit* edit = nullptr;
    CButton* toggle = nullptr;
    CLabel* value_label = nullptr;

private:
    void find_parts();
    void set_value(std::int64_t v);
    void on_toggle();
    void show_toggle_state();
    void on_text_changed(std::string text);
    void on_text_entered(std::string text);
    void on_focus_entered();
    void on_focus_exited();
    /// Opens the input gate, leaves the focus colour and shows the value in force in the field.
    void confirm();
};

}  // namespace game
