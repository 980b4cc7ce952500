/*
 * Resolves resource paths through one process-wide cache pointer when it is set, and through the
 * static loaders otherwise. The pointer and the default font live in function-local statics, so
 * they exist from first use, whatever the order of static initialisation. The cache is held as a
 * raw pointer and must outlive the lookups made through it.
 */
#include "platform/nodes/NodeResources.hpp"

namespace platform {
namespace {
ResourceCache*& cache_slot() {
    static ResourceCache* cache = nullptr;
    return cache;
}
std::shared_ptr<Font>& font_slot() {
    static std::shared_ptr<Font> font;
    return font;
}
}  // namespace

void NodeResources::set_cache(ResourceCache* cache) { cache_slot() = cache; }
ResourceCache* NodeResources::cache() { return cache_slot(); }

std::shared_ptr<Texture> NodeResources::texture(const std::string& path) {
    if (path.empty()) return nullptr;
    return cache() ? cache()->texture(path) : Texture::load(path);
}

std::shared_ptr<Font> NodeResources::font(const std::string& path) {
    if (path.empty()) return nullptr;
    return cache() ? cache()->font(path) : Font::load(path);
}

std::shared_ptr<Material> NodeResources::material(const std::string& shader_path) {
    if (shader_path.empty()) return nullptr;
    // Only the shader comes from the cache: two nodes with the same shader path still get separate
    // Material objects.
    if (cache()) return std::make_shared<Material>(cache()->shader(shader_path));
    return std::make_shared<Material>(Shader::load(shader_path));
}

void NodeResources::set_default_font(std::shared_ptr<Font> font) { font_slot() = std::move(font); }
const std::shared_ptr<Font>& NodeResources::default_font() { return font_slot(); }

}  // namespace platform
