#include "platform/resources/Font.hpp"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "platform/core/Log.hpp"
#include "platform/os/FileSystem.hpp"
#include "platform/resources/GlyphAtlas.hpp"
#include "platform/resources/Utf8.hpp"

namespace platform {
namespace {

struct Glyph {
    Rect2 src;
    int x0 = 0, y0 = 0;  // bitmap offset from the pen on the baseline
    bool placed = false;
};

struct SizeCache {
    float scale = 0.0f;
    int ascent = 0;
    int line_height = 0;
    std::unique_ptr<GlyphAtlas> atlas;
    std::unordered_map<int, Glyph> glyphs;
    bool full_reported = false;
};

int atlas_width(int size) {
    int w = 256;
    while (w < size * 16 && w < 2048) w *= 2;
    return w;
}

int clamp_size(int size) { return std::clamp(size, Font::MIN_SIZE, Font::MAX_SIZE); }

}  // namespace

struct Font::Impl {
    std::string bytes;
    stbtt_fontinfo info{};
    int ascent_units = 0, descent_units = 0, gap_units = 0;
    std::map<int, SizeCache> sizes;

    SizeCache& at(int size) {
        auto [it, fresh] = sizes.try_emplace(size);
        SizeCache& c = it->second;
        if (fresh) {
            c.scale = stbtt_ScaleForMappingEmToPixels(&info, float(size));
            c.ascent = int(std::ceil(ascent_units * c.scale));
            c.line_height =
                std::max(1, int(std::ceil((ascent_units - descent_units + gap_units) * c.scale)));
            const int w = atlas_width(size);
            c.atlas = std::make_unique<GlyphAtlas>(w, std::max(64, w / 4), 2048);
        }
        return c;
    }

    // Walks the text glyph by glyph, with kerning: fn(glyph, pen_x, line, cp);
    // each line's end is reported as glyph -1 with the pen after its last glyph.
    template <class Fn>
    void walk(const std::u32string& cps, float scale, Fn&& fn) const {
        float pen = 0.0f;
        int line = 0;
        int prev = -1;
        for (char32_t cp : cps) {
            if (cp == U'\n') {
                fn(-1, pen, line, cp);  // end of this line
                ++line;
                pen = 0.0f;
                prev = -1;
                continue;
            }
            const int g = stbtt_FindGlyphIndex(&info, int(cp));
            if (prev >= 0) pen += stbtt_GetGlyphKernAdvance(&info, prev, g) * scale;
            fn(g, pen, line, cp);
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&info, g, &advance, &bearing);
            pen += advance * scale;
            prev = g;
        }
        fn(-1, pen, line, U'\n');  // end of the last line
    }

    const Glyph& glyph(SizeCache& c, int g, const std::string& font_name, int size) {
        Glyph& gl = c.glyphs[g];
        if (gl.placed) return gl;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info, g, c.scale, c.scale, &x0, &y0, &x1, &y1);
        const int w = std::max(0, x1 - x0), h = std::max(0, y1 - y0);
        std::vector<std::uint8_t> coverage(std::size_t(w) * h);
        if (w > 0 && h > 0)
            stbtt_MakeGlyphBitmap(&info, coverage.data(), w, h, w, c.scale, c.scale, g);
        auto rect = c.atlas->insert(w, h, coverage.data());
        if (!rect) {
            if (!c.full_reported)
                log::warning("font " + font_name + ": glyph atlas of size " +
                             std::to_string(size) + " is full; further glyphs are left out");
            c.full_reported = true;
            gl.placed = true;  // stays without a picture rather than retrying every frame
            return gl;
        }
        gl.src = *rect;
        gl.x0 = x0;
        gl.y0 = y0;
        gl.placed = true;
        return gl;
    }
};

Font::Font() = default;
Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::string& path) {
    auto bytes = fs::read_file(path);
    if (!bytes) {
        log::error("font " + path + ": file cannot be read");
        auto empty = std::make_shared<Font>();
        empty->name_ = path;
        return empty;
    }
    return from_bytes(std::move(*bytes), path);
}

std::shared_ptr<Font> Font::from_bytes(std::string ttf, std::string name) {
    auto font = std::make_shared<Font>();
    font->name_ = std::move(name);
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(ttf);
    const auto* data = reinterpret_cast<const unsigned char*>(impl->bytes.data());
    const int offset = impl->bytes.size() >= 12 ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&impl->info, data, offset)) {
        log::error("font " + font->name_ + ": not a readable TrueType font");
        return font;
    }
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent_units, &impl->descent_units,
                          &impl->gap_units);
    font->impl_ = std::move(impl);
    return font;
}

bool Font::valid() const { return impl_ != nullptr; }

bool Font::has_glyph(char32_t cp) const {
    return impl_ && stbtt_FindGlyphIndex(&impl_->info, int(cp)) != 0;
}

int Font::ascent(int size) const { return impl_ ? impl_->at(clamp_size(size)).ascent : 0; }

int Font::line_height(int size) const {
    return impl_ ? impl_->at(clamp_size(size)).line_height : 0;
}

Vector2 Font::measure(std::string_view utf8, int size) const {
    if (!impl_) return {};
    const SizeCache& c = impl_->at(clamp_size(size));
    float widest = 0.0f;
    int lines = 1;
    impl_->walk(utf8::decode(utf8), c.scale, [&](int g, float pen, int line, char32_t) {
        lines = line + 1;
        if (g < 0) widest = std::max(widest, pen);
    });
    return {std::ceil(widest), double(lines) * c.line_height};
}

std::vector<PlacedGlyph> Font::layout(std::string_view utf8, int size, int visible) {
    std::vector<PlacedGlyph> out;
    if (!impl_) return out;
    size = clamp_size(size);
    SizeCache& c = impl_->at(size);
    int shown = 0;
    impl_->walk(utf8::decode(utf8), c.scale, [&](int g, float pen, int line, char32_t) {
        if (g < 0 || (visible >= 0 && shown >= visible)) return;
        ++shown;
        const Glyph& gl = impl_->glyph(c, g, name_, size);
        if (!gl.src.has_area()) return;
        const double baseline = double(line) * c.line_height + c.ascent;
        out.push_back({Rect2(std::round(pen) + gl.x0, baseline + gl.y0, gl.src.size.x,
                             gl.src.size.y),
                       gl.src});
    });
    return out;
}

std::shared_ptr<Texture> Font::atlas_texture(int size) {
    if (!impl_) return nullptr;
    return impl_->at(clamp_size(size)).atlas->texture();
}

}  // namespace platform
