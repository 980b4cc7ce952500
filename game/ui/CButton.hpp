#pragma once
// CButton: a clickable rectangle with a centred caption, a green hover
// highlight, a short darkening and a click sound. Its text key is its caption
// and, for screens that dispatch clicks, its identity. While the input gate is
// closed it cannot be clicked with the mouse; press() still works.

#include <string>

#include "platform/core/Signal.hpp"
#include "platform/scene/Control.hpp"

namespace platform {
class Button;
class ColorRect;
}  // namespace platform

namespace game {

class CLabel;

class CButton : public platform::Control {
public:
    CButton();
    const char* class_name() const override { return "CButton"; }

    /// Acts exactly as a click on the click area.
    void press();
    void disable();
    void enable();
    void set_text(const std::string& t);
    /// Shows or hides a lit bar along the bottom edge: the chosen one of a set of buttons.
    void set_marked(bool on);
    std::string get_text() const;
    /// The text it shows once in the tree: its key's text, or start_text with the key disabled.
    std::string text_when_shown() const;

    void _process(double delta) override;

    bool color_rect_at_start = false;
    bool disable_textkey = false;
    std::string text_key;
    std::string start_text;
    std::string font_name = "default_marvek_font";
    int font_size = 16;
    bool disabled = false;
    bool pointed = false;

    platform::ColorRect* color_rect_grn = nullptr;
    platform::ColorRect* color_rect_btn = nullptr;
    platform::Button* btn = nullptr;
    CLabel* label = nullptr;
    platform::ColorRect* mark = nullptr;  ///< made by the first set_marked

    platform::Signal<> clicked;

protected:
    void _enter_tree() override;

private:
    void on_input_change(bool state);
};

}  // namespace game
