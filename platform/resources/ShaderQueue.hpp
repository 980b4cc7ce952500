#pragma once
// ShaderQueue: shaders to have built before any screen draws with them (the engine's own,
// which every map uses). A build waits for the driver to compile and link the program; in
// a web page it waits for the page's GPU process, up to tens of milliseconds, which a map's
// loading screen would feel. Built one a frame in the menus' spare time, they are ready
// when a map loads. Each shader is kept once built, so its program lives as long as the
// game. Only a program that draws builds them: nothing is read before the first build.
//
//   shaders.add("engine/shaders/glow.frag");     // at start-up
//   shaders.prepare(renderer, resources);        // after a frame with time to spare

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Renderer;
class ResourceCache;
class Shader;

class ShaderQueue {
public:
    /// Queues a shader by its path below the resource root.
    void add(std::string path) { paths_.push_back(std::move(path)); }
    /// Queues every shader (.frag file) of a folder below the resource root, in name order.
    void add_folder(const ResourceCache& resources, const std::string& folder);
    /// Loads the next queued shader and builds its program: one a call.
    void prepare(Renderer& renderer, ResourceCache& resources);
    /// Shaders queued and not yet built.
    std::size_t pending() const { return paths_.size() - kept_.size(); }

private:
    std::vector<std::string> paths_;
    std::vector<std::shared_ptr<Shader>> kept_;
};

}  // namespace platform
