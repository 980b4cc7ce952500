/*
 * Works through the queued paths in order, one a call: the number of shaders in kept_ is also the
 * index of the next path.
 */
#include "platform/resources/ShaderQueue.hpp"

#include "platform/os/FileSystem.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/resources/ResourceCache.hpp"

namespace platform {

void ShaderQueue::add_folder(const ResourceCache& resources, const std::string& folder) {
    // The folder is resolved only for listing; the queued path stays relative because
    // resources.shader() resolves it again.
    for (const fs::DirEntry& e : fs::list_dir(resources.resolve(folder)))
        if (e.kind == fs::EntryKind::File && e.name.ends_with(".frag")) add(fs::join(folder, e.name));
}

void ShaderQueue::prepare(Renderer& renderer, ResourceCache& resources) {
    if (pending() == 0) return;
    auto shader = resources.shader(paths_[kept_.size()]);
    renderer.prepare(*shader);
    // Kept even if it came out empty, so the queue moves on.
    kept_.push_back(std::move(shader));
}

}  // namespace platform
