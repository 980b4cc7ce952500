/*
 * Fills a label from the text store and the font catalogue. refresh() runs on entering the tree
 * and on each language change, and leaves the text alone unless keytext_on_start is set.
 */
#include "game/ui/CLabel.hpp"

#include <algorithm>

#include "game/content/EngineResourceLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/core/TextStore.hpp"
#include "platform/resources/Font.hpp"

namespace game {

void CLabel::set_font(const std::string& f) {
    if (auto data = Game().resource_loader->get_font(f)) font = data;
    // Set even when the font was not found, so set_font_size() works from here on.
    dfont = true;
}

void CLabel::set_font_size(int size) {
    if (dfont) font_size = size;
}

// If 20 measures 120 wide for a width of 90, the search starts at 15. At MIN_SIZE it stops, even
// if the text is still too wide.
int CLabel::size_to_fit(const std::string& f, const std::string& text, int size, double width) {
    auto data = Game().resource_loader->get_font(f);
    if (!data || !data->valid()) return size;
    const double wide = data->measure(text, size).x;
    if (wide <= width) return size;
    // Widths grow about in step with the size: start from the proportion, then step down.
    int fit = std::max(platform::Font::MIN_SIZE, static_cast<int>(size * width / wide));
    while (fit > platform::Font::MIN_SIZE && data->measure(text, fit).x > width) --fit;
    return fit;
}

void CLabel::center() {
    horizontal_alignment = HAlign::Center;
    vertical_alignment = VAlign::Center;
}

void CLabel::refresh() {
    if (keytext_on_start) text = text_when_shown();
}

std::string CLabel::text_when_shown() const { return keytext_on_start ? TextParser().get_text(key) : text; }

void CLabel::_enter_tree() {
    Game().language_changed.connect(this, &CLabel::refresh);
    refresh();
    if (default_font_on_start) {
        // Must come before set_font_size(), which does nothing until dfont is set.
        set_font();
        set_font_size(font_size);
    }
}

}  // namespace game
