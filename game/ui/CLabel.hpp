#pragma once
// CLabel: a text label that can take its text from a text key in the language
// in use, refresh it when the language changes, and carry a catalogued font.

#include <string>

#include "platform/nodes/Label.hpp"

namespace game {

class CLabel : public platform::Label {
public:
    explicit CLabel(std::string name = "CLabel") : platform::Label(std::move(name)) {}
    const char* class_name() const override { return "CLabel"; }

    /// The catalogue's font f becomes this label's font.
    void set_font(const std::string& f = "default_marvek_font");
    /// The size of this label's font; set_font must have run before.
    void set_font_size(int size = 16);
    /// The largest font size, at most size, at which text in the catalogue's font f is no
    /// wider than width: a long caption gets smaller rather than running past its box.
    static int size_to_fit(const std::string& f, const std::string& text, int size, double width);
    /// Aligns the text to the centre, both ways.
    void center();
    void set_text(const std::string& t) { text = t; }
    const std::string& get_text() const { return text; }
    /// Re-reads the text of `key` when keytext_on_start is set.
    void refresh();
    /// The text it shows once in the tree: its key's text when keytext_on_start is set.
    std::string text_when_shown() const;

    bool default_font_on_start = false;
    bool keytext_on_start = false;
    std::string key;
    bool dfont = false;  ///< set_font has run

protected:
    void _enter_tree() override;
};

}  // namespace game
