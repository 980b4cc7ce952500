#pragma once
// Label: text in a control's rectangle. The text is drawn in its font (its
// own, or NodeResources::default_font()) at font_size pixels, aligned within
// the rectangle horizontally (left, center, right) and vertically (top,
// center, bottom); "\n" starts a new line, and with autowrap lines also break
// between words where they would pass the right edge (a word longer than the
// width stands alone). A rectangle smaller than the text counts as the text's
// size, so a label of size (0, 0) shows its text from its top-left corner.
//
// Only the first visible characters are drawn: set either a count
// (set_visible_characters, -1 for all) or a fraction of the text
// (set_visible_ratio, 0 to 1; the count follows the text it is drawn with).
// Labels ignore the pointer unless told otherwise.

#include <memory>
#include <string>
#include <vector>

#include "platform/resources/Font.hpp"
#include "platform/resources/TextGlyphs.hpp"
#include "platform/scene/Control.hpp"

namespace platform {

class Label : public Control {
public:
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Center, Bottom };

    explicit Label(std::string name = "");
    const char* class_name() const override { return "Label"; }

    std::string text;
    /// Own font; null uses NodeResources::default_font().
    std::shared_ptr<Font> font;
    int font_size = 16;
    Color font_color{1, 1, 1, 1};
    HAlign horizontal_alignment = HAlign::Left;
    VAlign vertical_alignment = VAlign::Top;
    bool autowrap = false;
    /// Extra pixels between two lines (may be negative).
    double line_spacing = 0.0;
    /// Pixels of outline around the glyphs; 0 draws none.
    int outline_size = 0;
    Color outline_color{0, 0, 0, 1};

    /// Shows the first n characters; -1 shows all.
    void set_visible_characters(int n);
    /// The characters shown, -1 when all are.
    int visible_characters() const;
    /// Shows that fraction of the characters (1 or more: all).
    void set_visible_ratio(double ratio);
    double visible_ratio() const;
    /// Characters of the text as it is laid out (line breaks not counted).
    int get_total_character_count() const;

    /// The font the text is drawn with, or nullptr.
    Font* used_font() const;

    /// One laid-out line.
    struct Line {
        std::string text;
        double width = 0.0;
        int characters = 0;
    };
    /// The lines of the text as drawn now (wrapped at the current width with autowrap).
    const std::vector<Line>& lines() const;
    /// Height of n lines: n line heights plus the spacing between them.
    double text_height(std::size_t n) const;
    /// Top-left corners of lines of the given widths, aligned in a box of size box, into out.
    static void place_lines(const std::vector<double>& widths, double line_height, double spacing,
                            Vector2 box, HAlign h, VAlign v, std::vector<Vector2>& out);

    Vector2 get_minimum_size() const override;
    void _draw(Renderer& renderer, const Transform2D& xf, const Color& tint) override;

private:
    struct Layout {
        std::string text;
        std::shared_ptr<Font> font;  // held, so a new font never shares an old one's address
        int font_size = 0;
        double wrap_width = -1.0;
        std::vector<Line> lines;
        std::vector<double> widths;     // of the lines
        std::vector<TextGlyphs> glyphs;  // of the lines, made at their first draw
        std::vector<Vector2> corners;    // where the lines went at the last draw
    };

    std::shared_ptr<Font> font_in_use() const;

    int visible_chars_ = -1;
    double visible_ratio_ = 1.0;
    bool by_ratio_ = false;
    mutable Layout layout_;
};

}  // namespace platform
