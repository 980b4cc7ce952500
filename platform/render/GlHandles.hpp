#pragma once
// The GL objects GLES2Renderer hangs on textures, render targets and shaders, and the
// garbage list their destructors hand the objects' names to (renderer side only).
//
// Each handle holds its renderer's token weakly: a handle whose token is not the
// renderer's current one (an earlier renderer's, or one made before a lost context) is
// stale, and its destructor hands nothing on.

#include <GLES2/gl2.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/GLES2Renderer.hpp"

namespace platform {

// GL objects whose resources are gone. They are deleted between batches (at the
// start and end of a frame), never while queued quads may still use them.
struct GLES2Renderer::Garbage {
    std::vector<GLuint> textures, framebuffers, programs;
};

namespace gl_handles {

using Token = std::weak_ptr<GLES2Renderer::Garbage>;

// The kinds of handle this renderer makes.
enum HandleKind { TEXTURE_HANDLE = 1, FRAMEBUFFER_HANDLE, PROGRAM_HANDLE };

struct GlTexture final : GpuHandle {
    static constexpr int KIND = TEXTURE_HANDLE;
    GlTexture() : GpuHandle(KIND) {}
    GLuint id = 0;
    std::uint32_t version = 0;  // of the picture wholly on the GPU (0: none yet)
    // A picture going up a band of rows at a time: its version and the rows up so far.
    std::uint32_t partial_version = 0;
    int partial_rows = 0;
    Token owner;
    ~GlTexture() override {
        if (auto g = owner.lock(); g && id) g->textures.push_back(id);
    }
};

struct GlFramebuffer final : GpuHandle {
    static constexpr int KIND = FRAMEBUFFER_HANDLE;
    GlFramebuffer() : GpuHandle(KIND) {}
    GLuint id = 0;
    Token owner;
    ~GlFramebuffer() override {
        if (auto g = owner.lock(); g && id) g->framebuffers.push_back(id);
    }
};

// The handle, if this renderer made it (a handle of an earlier renderer is stale). The
// token is compared by what it shares with the renderer's, without taking a reference.
template <class T>
T* owned(GpuHandle* h, const std::shared_ptr<GLES2Renderer::Garbage>& garbage) {
    if (!h || h->kind() != T::KIND) return nullptr;
    auto* t = static_cast<T*>(h);
    return !t->owner.owner_before(garbage) && !garbage.owner_before(t->owner) ? t : nullptr;
}

}  // namespace gl_handles

// A linked program with the locations the renderer sets every batch.
struct GLES2Renderer::Program final : GpuHandle {
    static constexpr int KIND = gl_handles::PROGRAM_HANDLE;
    Program() : GpuHandle(KIND) {}
    ~Program() override;
    GLuint id = 0;
    GLint projection = -1, texture = -1, texture_size = -1;
    std::unordered_map<std::string, GLint> locations;
    gl_handles::Token owner;

    GLint location(const std::string& name);
    /// The program of the two stages' sources; nullptr with the reason in error when it does
    /// not compile or link.
    static std::unique_ptr<Program> build(const std::string& vertex, const std::string& fragment,
                                          const gl_handles::Token& owner, std::string& error);
};

}  // namespace platform
