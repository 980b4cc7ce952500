#include "platform/resources/Font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cmath>
#include <cstring>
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
    int ascent = 0;
    int line_height = 0;
    FT_Size size = nullptr;  // the face's scaling and hinting at this size; owned by the face
    std::unique_ptr<GlyphAtlas> atlas;
    std::unordered_map<int, Glyph> glyphs;
    std::unordered_map<unsigned, int> advances;
    bool full_reported = false;
};

int atlas_width(int size) {
    int w = 256;
    while (w < size * 16 && w < 2048) w *= 2;
    return w;
}

int clamp_size(int size) { return std::clamp(size, Font::MIN_SIZE, Font::MAX_SIZE); }

// The glyphs whose outline the font's index ('loca') places past the end of its outlines
// ('glyf', absent when it lies past the end of the file). FreeType loads such a glyph as an
// empty one without a word, so a damaged font would draw nothing and say nothing.
std::vector<bool> outlines_past_end(FT_Face face) {
    const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD));
    FT_ULong loca_size = 0, glyf_size = 0;
    if (!head || FT_Load_Sfnt_Table(face, TTAG_loca, 0, nullptr, &loca_size) != 0) return {};  // no TrueType outlines
    if (FT_Load_Sfnt_Table(face, TTAG_glyf, 0, nullptr, &glyf_size) != 0) glyf_size = 0;
    std::vector<FT_Byte> loca(loca_size);
    if (FT_Load_Sfnt_Table(face, TTAG_loca, 0, loca.data(), &loca_size) != 0) return {};
    const bool long_offsets = head->Index_To_Loc_Format != 0;
    const std::size_t entry = long_offsets ? 4 : 2;
    auto offset = [&](std::size_t i) {
        const FT_Byte* p = loca.data() + i * entry;
        return long_offsets ? FT_ULong(p[0]) << 24 | FT_ULong(p[1]) << 16 | FT_ULong(p[2]) << 8 | p[3]
                            : (FT_ULong(p[0]) << 8 | p[1]) * 2;
    };
    const std::size_t locations = loca.size() / entry;
    std::vector<bool> past(locations > 0 ? locations - 1 : 0);
    for (std::size_t g = 0; g < past.size(); ++g) past[g] = std::max(offset(g), offset(g + 1)) > glyf_size;
    return past;
}

}  // namespace

// One FreeType library and face per font, so fonts share nothing and need no lock.
struct Font::Impl {
    std::string bytes;  // FreeType reads the font in place
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::map<int, SizeCache> sizes;
    std::vector<bool> outline_past_end;  // by glyph index
    bool broken_glyph_reported = false;

    ~Impl() {
        if (face) FT_Done_Face(face);  // its sizes go with it
        if (library) FT_Done_FreeType(library);
    }

    SizeCache& at(int size) {
        auto [it, fresh] = sizes.try_emplace(size);
        SizeCache& c = it->second;
        if (fresh) {
            // Line metrics from the font's own figures at this size, as they always were.
            const float scale = float(size) / float(face->units_per_EM);
            c.ascent = int(std::ceil(face->ascender * scale));
            c.line_height = std::max(1, int(std::ceil(face->height * scale)));
            const int w = atlas_width(size);
            c.atlas = std::make_unique<GlyphAtlas>(w, std::max(64, w / 4), 2048);
            if (FT_New_Size(face, &c.size) != 0 || !activate(c) || FT_Set_Pixel_Sizes(face, 0, size) != 0)
                c.size = nullptr;  // glyphs at this size then stay without pictures
        }
        return c;
    }

    bool activate(const SizeCache& c) const { return c.size && FT_Activate_Size(c.size) == 0; }

    // The hinted advance of a glyph in whole pixels, loaded once per size.
    int advance(SizeCache& c, unsigned g) const {
        auto it = c.advances.find(g);
        if (it != c.advances.end()) return it->second;
        int px = 0;
        if (activate(c) && FT_Load_Glyph(face, g, FT_LOAD_DEFAULT) == 0)
            px = int((face->glyph->advance.x + 32) >> 6);
        c.advances.emplace(g, px);
        return px;
    }

    // The font's kerning of a pair, in whole pixels at this size (0 without a kerning table).
    int kerning(SizeCache& c, unsigned left, unsigned right) const {
        FT_Vector delta{};
        if (!FT_HAS_KERNING(face) || !activate(c) || FT_Get_Kerning(face, left, right, FT_KERNING_DEFAULT, &delta) != 0)
            return 0;
        return int((delta.x + 32) >> 6);
    }

    // Walks the text glyph by glyph, with kerning: fn(glyph, pen_x, line, cp);
    // each line's end is reported as glyph -1 with the pen after its last glyph.
    template <class Fn>
    void walk(const std::u32string& cps, SizeCache& c, Fn&& fn) const {
        int pen = 0;
        int line = 0;
        int prev = -1;
        for (char32_t cp : cps) {
            if (cp == U'\n') {
                fn(-1, pen, line, cp);  // end of this line
                ++line;
                pen = 0;
                prev = -1;
                continue;
            }
            const int g = int(FT_Get_Char_Index(face, FT_ULong(cp)));
            if (prev >= 0) pen += kerning(c, unsigned(prev), unsigned(g));
            fn(g, pen, line, cp);
            pen += advance(c, unsigned(g));
            prev = g;
        }
        fn(-1, pen, line, U'\n');  // end of the last line
    }

    const Glyph& glyph(SizeCache& c, int g, const std::string& font_name, int size) {
        Glyph& gl = c.glyphs[g];
        if (gl.placed) return gl;
        gl.placed = true;  // a glyph that fails stays without a picture rather than retrying every frame
        const bool past_end = std::size_t(g) < outline_past_end.size() && outline_past_end[std::size_t(g)];
        if (past_end || !activate(c) || FT_Load_Glyph(face, FT_UInt(g), FT_LOAD_DEFAULT) != 0 ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
            if (!broken_glyph_reported)
                log::error("font " + font_name + ": glyph " + std::to_string(g) +
                           (past_end ? "'s outline lies past the end of the file" : " does not load") +
                           " (a damaged font); such glyphs are left out");
            broken_glyph_reported = true;
            return gl;
        }
        const FT_Bitmap& bm = face->glyph->bitmap;
        if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return gl;
        const int w = int(bm.width), h = int(bm.rows);
        std::vector<std::uint8_t> coverage(std::size_t(w) * h);
        // A damaged font's glyph may come rows high and no pixel wide: nothing to copy.
        for (int row = 0; w > 0 && row < h; ++row)
            std::memcpy(coverage.data() + std::size_t(row) * w, bm.buffer + std::ptrdiff_t(row) * bm.pitch, w);
        auto rect = c.atlas->insert(w, h, coverage.data());
        if (!rect) {
            if (!c.full_reported)
                log::warning("font " + font_name + ": glyph atlas of size " +
                             std::to_string(size) + " is full; further glyphs are left out");
            c.full_reported = true;
            return gl;
        }
        gl.src = *rect;
        gl.x0 = face->glyph->bitmap_left;
        gl.y0 = -face->glyph->bitmap_top;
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
    std::string reason;
    if (FT_Init_FreeType(&impl->library) != 0) {
        impl->library = nullptr;
        reason = "the font library does not start";
    } else if (FT_New_Memory_Face(impl->library, reinterpret_cast<const FT_Byte*>(impl->bytes.data()),
                                  FT_Long(impl->bytes.size()), 0, &impl->face) != 0) {
        impl->face = nullptr;
        reason = "not a readable TrueType font";
    } else if (!FT_IS_SCALABLE(impl->face) || impl->face->units_per_EM == 0) {
        reason = "not a scalable font";
    } else if (FT_Select_Charmap(impl->face, FT_ENCODING_UNICODE) != 0) {
        reason = "no Unicode character map";
    }
    if (!reason.empty()) {
        log::error("font " + font->name_ + ": " + reason);
        return font;
    }
    impl->outline_past_end = outlines_past_end(impl->face);
    font->impl_ = std::move(impl);
    return font;
}

bool Font::valid() const { return impl_ != nullptr; }

bool Font::has_glyph(char32_t cp) const {
    return impl_ && FT_Get_Char_Index(impl_->face, FT_ULong(cp)) != 0;
}

int Font::ascent(int size) const { return impl_ ? impl_->at(clamp_size(size)).ascent : 0; }

int Font::line_height(int size) const {
    return impl_ ? impl_->at(clamp_size(size)).line_height : 0;
}

Vector2 Font::measure(std::string_view utf8, int size) const {
    if (!impl_) return {};
    SizeCache& c = impl_->at(clamp_size(size));
    int widest = 0;
    int lines = 1;
    impl_->walk(utf8::decode(utf8), c, [&](int g, int pen, int line, char32_t) {
        lines = line + 1;
        if (g < 0) widest = std::max(widest, pen);
    });
    return {double(widest), double(lines) * c.line_height};
}

std::vector<PlacedGlyph> Font::layout(std::string_view utf8, int size, int visible) {
    std::vector<PlacedGlyph> out;
    if (!impl_) return out;
    size = clamp_size(size);
    SizeCache& c = impl_->at(size);
    int shown = 0;
    impl_->walk(utf8::decode(utf8), c, [&](int g, int pen, int line, char32_t) {
        if (g < 0 || (visible >= 0 && shown >= visible)) return;
        const int index = shown++;
        const Glyph& gl = impl_->glyph(c, g, name_, size);
        if (!gl.src.has_area()) return;
        const double baseline = double(line) * c.line_height + c.ascent;
        out.push_back({Rect2(double(pen) + gl.x0, baseline + gl.y0, gl.src.size.x,
                             gl.src.size.y),
                       gl.src, index});
    });
    return out;
}

std::shared_ptr<Texture> Font::atlas_texture(int size) {
    if (!impl_) return nullptr;
    return impl_->at(clamp_size(size)).atlas->texture();
}

}  // namespace platform
