/*
 * Reads the source text of a shader's stages and passes it to from_source(); nothing is compiled
 * here. Without a fragment stage the result is a shader that has only a name, so callers get an
 * object whose valid() is false, not a null pointer.
 */
#include "platform/resources/Shader.hpp"

#include "platform/core/Log.hpp"
#include "platform/os/FileSystem.hpp"

namespace platform {
namespace {
bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

std::shared_ptr<Shader> Shader::load(const std::string& path) {
    // Both "glow.frag" and "glow" give the base "glow", from which the two stage names are built.
    const std::string base = ends_with(path, ".frag") ? path.substr(0, path.size() - 5) : path;
    auto fragment = fs::read_text_file(base + ".frag");
    if (!fragment || fragment->empty()) {
        log::error("shader " + base + ".frag: file cannot be read or is empty");
        auto empty = std::make_shared<Shader>();
        empty->name_ = base + ".frag";
        return empty;
    }
    std::string vertex;
    // A shader without a .vert is ordinary and logs nothing; only one that exists but cannot be
    // read is an error, and vertex then stays empty.
    if (fs::exists(base + ".vert")) {
        auto v = fs::read_text_file(base + ".vert");
        if (!v) log::error("shader " + base + ".vert: file cannot be read; using the engine's");
        if (v) vertex = std::move(*v);
    }
    return from_source(std::move(vertex), std::move(*fragment), base + ".frag");
}

std::shared_ptr<Shader> Shader::from_source(std::string vertex, std::string fragment,
                                            std::string name) {
    auto shader = std::make_shared<Shader>();
    shader->name_ = std::move(name);
    shader->vertex_ = std::move(vertex);
    shader->fragment_ = std::move(fragment);
    return shader;
}

}  // namespace platform
