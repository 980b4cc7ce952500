#pragma once
// Shader: the GLSL ES 1.00 source of a material's program. A shader is one
// file "<name>.frag" (the fragment stage); the engine supplies the vertex stage
// unless a "<name>.vert" lies beside it. docs/rendering.md lists the inputs a
// stage may use (v_uv, v_color, u_texture, u_texture_size, ...).
//
//   auto glow = Shader::load("data/engine/shaders/glow.frag");
//   auto material = std::make_shared<Material>(glow);

#include <memory>
#include <string>

#include "platform/resources/GpuHandle.hpp"

namespace platform {

class Shader {
public:
    Shader() = default;
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    /// Loads "<base>.frag" and, if present, "<base>.vert"; path may name the .frag file or its
    /// base. A missing fragment file gives an empty shader and one logged error naming it.
    static std::shared_ptr<Shader> load(const std::string& path);
    /// A shader from source text; an empty vertex source means the engine's vertex stage.
    static std::shared_ptr<Shader> from_source(std::string vertex, std::string fragment,
                                               std::string name);

    /// False for an empty shader or one that failed to compile: drawing falls back to no material.
    bool valid() const { return !fragment_.empty() && !broken_; }
    const std::string& name() const { return name_; }
    /// Vertex stage source; "" = the engine's own.
    const std::string& vertex_source() const { return vertex_; }
    const std::string& fragment_source() const { return fragment_; }

    // ---- renderer side
    /// Marks a shader whose program did not build, so it is reported once and never retried.
    void mark_broken() const { broken_ = true; }
    GpuHandle* gpu_handle() const { return gpu_.get(); }
    void set_gpu_handle(std::unique_ptr<GpuHandle> handle) const { gpu_ = std::move(handle); }

private:
    std::string name_;
    std::string vertex_;
    std::string fragment_;
    mutable bool broken_ = false;
    mutable std::unique_ptr<GpuHandle> gpu_;
};

}  // namespace platform
