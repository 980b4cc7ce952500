#pragma once
// ResourceCache: loads each file once and hands out shared copies. Paths are
// taken relative to the root given at construction (absolute paths as they
// stand). A file that fails to load is cached as the empty resource its type
// gives (a 0x0 texture, an empty font or shader), so its one error is logged
// once, however often it is asked for.
//
// Any resource type with `static std::shared_ptr<T> T::load(const std::string&)`
// can be cached through get<T>(), so other modules (sounds) need no edit here.
//
//   ResourceCache cache(data_root);
//   auto tex = cache.texture("src/maps/russian_town/icon.png");
//   auto snd = cache.get<Sound>("src/sounds/btn_click.ogg");

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/resources/Font.hpp"
#include "platform/resources/Shader.hpp"
#include "platform/resources/Texture.hpp"

namespace platform {

class ResourceCache {
public:
    explicit ResourceCache(std::string root = "") : root_(std::move(root)) {}

    /// The resource of that path, loaded on the first request.
    template <class T>
    std::shared_ptr<T> get(const std::string& path) {
        const std::string full = resolve(path);
        auto& slot = store_[std::type_index(typeid(T))][full];
        if (!slot) slot = T::load(full);
        return std::static_pointer_cast<T>(slot);
    }
    std::shared_ptr<Texture> texture(const std::string& path) { return get<Texture>(path); }
    std::shared_ptr<Font> font(const std::string& path) { return get<Font>(path); }
    /// A shader by the path of its .frag file (the extension may be left out).
    std::shared_ptr<Shader> shader(const std::string& path);

    /// Forgets every resource that nobody else holds (at the end of a shift). A failed file
    /// asked for again afterwards is tried, and reported, once more.
    void release_unused();
    /// Number of cached resources of all types.
    std::size_t size() const;
    /// The path a request for path loads from.
    std::string resolve(const std::string& path) const;

private:
    std::string root_;
    std::unordered_map<std::type_index, std::unordered_map<std::string, std::shared_ptr<void>>>
        store_;
};

}  // namespace platform
