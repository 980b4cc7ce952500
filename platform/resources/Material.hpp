#pragma once
// Material: a shader plus the values of its uniforms, set by name. The
// renderer reads the values when it draws the batch that uses the material,
// so a value set before a draw call is the value that draw uses, as long as
// the same material is not drawn twice with different values in one batch.
// Nothing here reads a clock: the node that draws with a material sets
// "time" (seconds) itself each frame.
//
//   auto cam = std::make_shared<Material>(cache.shader("engine/shaders/camera.frag"));
//   cam->set_float("time", elapsed);
//   renderer.set_material(cam);  ...draw the camera picture...  renderer.clear_material();

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Variant.hpp"
#include "platform/resources/Shader.hpp"
#include "platform/resources/Texture.hpp"

namespace platform {

class Material {
public:
    /// float, vec2, vec4 (a Color is r, g, b, a) or sampler2D.
    using Value = std::variant<double, Vector2, Color, std::shared_ptr<Texture>>;

    explicit Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {}

    const std::shared_ptr<Shader>& shader() const { return shader_; }

    /// Sets a uniform; a name the shader does not declare is ignored when drawing.
    void set_uniform(const std::string& name, Value value);
    void set_float(const std::string& name, double v) { set_uniform(name, v); }
    void set_vec2(const std::string& name, Vector2 v) { set_uniform(name, v); }
    void set_vec4(const std::string& name, Color v) { set_uniform(name, v); }
    void set_texture(const std::string& name, std::shared_ptr<Texture> t) {
        set_uniform(name, std::move(t));
    }
    /// The value set for name, or nullptr.
    const Value* uniform(const std::string& name) const;
    /// Every value, in the order first set.
    const std::vector<std::pair<std::string, Value>>& uniforms() const { return uniforms_; }

private:
    std::shared_ptr<Shader> shader_;
    std::vector<std::pair<std::string, Value>> uniforms_;
};

}  // namespace platform
