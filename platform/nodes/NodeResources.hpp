#pragma once
// NodeResources: where node properties that name a resource by path (a
// layout's `texture = "src/maps/x/icon.png"`) get it, and the font of labels
// and text fields that have none of their own. The program points it at its
// resource cache once at start-up:
//
//   NodeResources::set_cache(&cache);
//   NodeResources::set_default_font(cache.font("src/fonts/default_marvek_font.ttf"));
//
// Without a cache, paths are loaded directly (uncached, as they stand). A path
// that does not load gives the empty resource of its type and one logged
// error from the loader; an empty path gives null (no resource).

#include <memory>
#include <string>

#include "platform/resources/Font.hpp"
#include "platform/resources/Material.hpp"
#include "platform/resources/ResourceCache.hpp"
#include "platform/resources/Texture.hpp"

namespace platform {

class NodeResources {
public:
    /// The cache paths go through; nullptr loads directly.
    static void set_cache(ResourceCache* cache);
    static ResourceCache* cache();

    /// The texture at path; null for "".
    static std::shared_ptr<Texture> texture(const std::string& path);
    /// The font at path; null for "".
    static std::shared_ptr<Font> font(const std::string& path);
    /// A new material on the shader at path (the .frag file or its base name); null for "".
    static std::shared_ptr<Material> material(const std::string& shader_path);

    /// The font of text nodes without a font of their own (null: they draw no text).
    static void set_default_font(std::shared_ptr<Font> font);
    static const std::shared_ptr<Font>& default_font();
    /// The pixel size text nodes start with.
    static constexpr int DEFAULT_FONT_SIZE = 16;
};

}  // namespace platform
