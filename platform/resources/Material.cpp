/*
 * Uniform values sit in a list searched by name, and setting a known name overwrites its value in
 * place.
 */
#include "platform/resources/Material.hpp"

namespace platform {

void Material::set_uniform(const std::string& name, Value value) {
    for (auto& [n, v] : uniforms_) {
        if (n == name) {
            v = std::move(value);
            return;
        }
    }
    uniforms_.emplace_back(name, std::move(value));
}

// The pointer leads into uniforms_, so adding a new name afterwards can invalidate it.
const Material::Value* Material::uniform(const std::string& name) const {
    for (const auto& [n, v] : uniforms_)
        if (n == name) return &v;
    return nullptr;
}

}  // namespace platform
