/*
 * Lays out text into lines and draws them with optional outline and a limit on visible characters.
 * lines() splits, wraps and measures the text and keeps the result in layout_; measuring, counting
 * and drawing all go through it, so they agree on the same lines. _draw then positions those lines
 * and spends the visible character count from the top line down.
 */
#include "platform/nodes/Label.hpp"

#include <algorithm>
#include <cmath>

#include "platform/nodes/NodeResources.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/resources/Utf8.hpp"

namespace platform {
namespace {

// Keeps empty pieces: "a\n\nb" split at line breaks gives "a", "" and "b", so blank lines survive.
// An empty string gives one empty piece.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

// Greedy word wrap of one paragraph at width.
void wrap(const Font& font, int size, const std::string& paragraph, double width,
          std::vector<std::string>& out) {
    std::string line;
    bool line_has_word = false;
    for (const std::string& word : split(paragraph, ' ')) {
        const std::string candidate = line_has_word ? line + " " + word : line + word;
        // The first word of a line is taken without measuring, so a word wider than the width gets
        // its own line instead of an empty one before it. Repeated spaces arrive as empty words
        // and are joined back as spaces.
        if (!line_has_word || font.measure(candidate, size).x <= width) {
            line = candidate;
            line_has_word = true;
            continue;
        }
        out.push_back(line);
        line = word;
    }
    out.push_back(line);
}

}  // namespace

Label::Label(std::string name) : Control(std::move(name)) { mouse_filter = MouseFilter::Ignore; }

std::shared_ptr<Font> Label::font_in_use() const {
    const std::shared_ptr<Font>& f = font ? font : NodeResources::default_font();
    return f && f->valid() ? f : nullptr;
}

Font* Label::used_font() const { return font_in_use().get(); }

const std::vector<Label::Line>& Label::lines() const {
    const std::shared_ptr<Font> f = font_in_use();
    const double wrap_width = autowrap ? size.x : -1.0;
    // Only inputs that affect breaking or measuring are compared; colours, alignment and line
    // spacing can change without a new layout. Without autowrap the width is -1, so resizing
    // doesn't discard the layout either.
    if (layout_.text == text && layout_.font == f && layout_.font_size == font_size &&
        layout_.wrap_width == wrap_width)
        return layout_.lines;
    layout_ = Layout{text, f, font_size, wrap_width, {}};
    if (!f) return layout_.lines;
    std::vector<std::string> texts;
    for (const std::string& paragraph : split(text, '\n')) {
        if (wrap_width > 0.0)
            wrap(*f, font_size, paragraph, wrap_width, texts);
        else
            texts.push_back(paragraph);
    }
    for (std::string& t : texts) {
        const double w = f->measure(t, font_size).x;
        const int n = int(utf8::length(t));
        layout_.widths.push_back(w);
        // Glyphs and width are taken before t is moved into its Line. The three vectors grow
        // together, so one index serves them all in _draw.
        layout_.glyphs.emplace_back().set(f, font_size, t);
        layout_.lines.push_back({std::move(t), w, n});
    }
    return layout_.lines;
}

double Label::text_height(std::size_t n) const {
    const Font* f = used_font();
    if (!f || n == 0) return 0.0;
    // Three lines of height 20 with spacing 4 give 60 + 8 = 68; the last line has no spacing after
    // it.
    return double(n) * f->line_height(font_size) + double(n - 1) * line_spacing;
}

void Label::place_lines(const std::vector<double>& widths, double line_height, double spacing,
                        Vector2 box, HAlign h, VAlign v, std::vector<Vector2>& out) {
    out.clear();
    const std::size_t n = widths.size();
    if (n == 0) return;
    const double total = double(n) * line_height + double(n - 1) * spacing;
    double y = 0.0;
    // In a box 100 high, a 68 high block starts at 16 when centred and at 32 at the bottom.
    if (v == VAlign::Center) y = (box.y - total) * 0.5;
    if (v == VAlign::Bottom) y = box.y - total;
    for (double w : widths) {
        double x = 0.0;
        if (h == HAlign::Center) x = (box.x - w) * 0.5;
        if (h == HAlign::Right) x = box.x - w;
        out.emplace_back(x, y);
        y += line_height + spacing;
    }
}

int Label::get_total_character_count() const {
    int n = 0;
    for (const Line& l : lines()) n += l.characters;
    return n;
}

void Label::set_visible_characters(int n) {
    visible_chars_ = n < 0 ? -1 : n;
    by_ratio_ = false;
}

int Label::visible_characters() const {
    if (!by_ratio_) return visible_chars_;
    // A full ratio returns -1 rather than a count, which needs no layout. Below that the count
    // rounds down: 0.5 of 5 characters shows 2.
    if (visible_ratio_ >= 1.0) return -1;
    return int(std::floor(std::max(0.0, visible_ratio_) * get_total_character_count()));
}

void Label::set_visible_ratio(double ratio) {
    visible_ratio_ = ratio;
    by_ratio_ = true;
}

double Label::visible_ratio() const {
    if (by_ratio_) return visible_ratio_;
    const int total = get_total_character_count();
    if (visible_chars_ < 0 || total == 0) return 1.0;
    return std::min(1.0, double(visible_chars_) / total);
}

Vector2 Label::get_minimum_size() const {
    const auto& ls = lines();
    double widest = 0.0;
    // With autowrap the width is an input to the layout, so only the height is reported.
    if (!autowrap)
        for (const Line& l : ls) widest = std::max(widest, l.width);
    return {widest, text_height(ls.size())};
}

void Label::_draw(Renderer& renderer, const Transform2D& xf, const Color& tint) {
    Font* f = used_font();
    if (!f || text.empty()) return;
    // lines() must run before layout_.widths and layout_.glyphs are read, since it refreshes them.
    const auto& ls = lines();
    const double widest = ls.empty() ? 0.0 : *std::max_element(layout_.widths.begin(), layout_.widths.end());
    const Vector2 box(autowrap ? size.x : std::max(size.x, widest),
                      std::max(size.y, text_height(ls.size())));
    auto& corners = layout_.corners;
    place_lines(layout_.widths, f->line_height(font_size), line_spacing, box, horizontal_alignment,
                vertical_alignment, corners);
    int budget = visible_characters();
    const Color fill = font_color * tint;
    const Color edge = outline_color * tint;
    for (std::size_t i = 0; i < ls.size(); ++i) {
        if (budget == 0) break;
        // A budget of 7 over lines of 5 and 4 characters draws 5, then 2, then stops. A budget of
        // -1 is never reduced, so every line is drawn whole.
        const int shown = budget < 0 ? -1 : std::min(budget, ls[i].characters);
        TextGlyphs& glyphs = layout_.glyphs[i];
        if (outline_size > 0) {
            const double o = outline_size;
            // The outline is eight shifted copies of the line, drawn first so the fill lies on
            // top.
            for (const Vector2 d : {Vector2(-o, -o), Vector2(0, -o), Vector2(o, -o), Vector2(-o, 0),
                                    Vector2(o, 0), Vector2(-o, o), Vector2(0, o), Vector2(o, o)})
                renderer.draw_glyphs(xf, glyphs, corners[i] + d, edge, shown);
        }
        renderer.draw_glyphs(xf, glyphs, corners[i], fill, shown);
        if (budget > 0) budget -= shown;
    }
}

}  // namespace platform
