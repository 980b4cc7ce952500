// The GL programs of GLES2Renderer: its own and those of materials' shaders.
#include <GLES2/gl2.h>

#include <string>

#include "platform/render/GlHandles.hpp"

namespace platform {
namespace {

GLuint compile_stage(GLenum type, const std::string& src) {
    GLuint s = glCreateShader(type);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    return s;
}

// Why a stage did not compile, or "" when it did.
std::string stage_error(GLuint s, GLenum type) {
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return "";
    char info[1024] = {0};
    glGetShaderInfoLog(s, sizeof info - 1, nullptr, info);
    return std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage: " + info;
}

}  // namespace

GLint GLES2Renderer::Program::location(const std::string& name) {
    auto it = locations.find(name);
    if (it == locations.end()) it = locations.emplace(name, glGetUniformLocation(id, name.c_str())).first;
    return it->second;
}

GLES2Renderer::Program::~Program() {
    if (auto g = owner.lock(); g && id) g->programs.push_back(id);
}

std::unique_ptr<GLES2Renderer::Program> GLES2Renderer::Program::build(const std::string& vertex,
                                                                      const std::string& fragment,
                                                                      const gl_handles::Token& owner,
                                                                      std::string& error) {
    // Only the link's outcome is asked for, and the stages' only when it failed: each
    // question makes a web page wait for the GPU process to catch up.
    GLuint vs = compile_stage(GL_VERTEX_SHADER, vertex);
    GLuint fs = compile_stage(GL_FRAGMENT_SHADER, fragment);
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glBindAttribLocation(p, 0, "a_position");
    glBindAttribLocation(p, 1, "a_uv");
    glBindAttribLocation(p, 2, "a_color");
    glLinkProgram(p);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = stage_error(vs, GL_VERTEX_SHADER);
        if (error.empty()) error = stage_error(fs, GL_FRAGMENT_SHADER);
        if (error.empty()) {
            char info[1024] = {0};
            glGetProgramInfoLog(p, sizeof info - 1, nullptr, info);
            error = std::string("link: ") + info;
        }
    }
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (!ok) {
        glDeleteProgram(p);
        return nullptr;
    }
    auto prog = std::make_unique<Program>();
    prog->id = p;
    prog->owner = owner;
    prog->projection = glGetUniformLocation(p, "u_projection");
    prog->texture = glGetUniformLocation(p, "u_texture");
    prog->texture_size = glGetUniformLocation(p, "u_texture_size");
    return prog;
}

}  // namespace platform
