/*
 * Resources are keyed by type and then by resolved path. The store holds one shared reference to
 * each, and release_unused() relies on that to tell which ones nobody else holds.
 */
#include "platform/resources/ResourceCache.hpp"

#include "platform/os/FileSystem.hpp"

namespace platform {

std::shared_ptr<Shader> ResourceCache::shader(const std::string& path) {
    // "glow" and "glow.frag" must end up as the same key, or the shader would be loaded twice.
    const bool has_ext = path.size() >= 5 && path.compare(path.size() - 5, 5, ".frag") == 0;
    return get<Shader>(has_ext ? path : path + ".frag");
}

void ResourceCache::release_unused() {
    for (auto& [type, entries] : store_) {
        for (auto it = entries.begin(); it != entries.end();) {
            // A count of 1 is the store's own reference.
            if (it->second.use_count() <= 1)
                it = entries.erase(it);
            else
                ++it;
        }
    }
}

std::size_t ResourceCache::size() const {
    std::size_t n = 0;
    for (const auto& [type, entries] : store_) n += entries.size();
    return n;
}

std::string ResourceCache::resolve(const std::string& path) const {
    if (root_.empty() || (!path.empty() && path[0] == '/')) return path;
    return fs::join(root_, path);
}

}  // namespace platform
