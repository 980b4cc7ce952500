#include "platform/scene/Node2D.hpp"

#include <cmath>

namespace platform {

Vector2 Node2D::get_global_position() const { return get_parent_global_transform().xform(position); }

void Node2D::set_global_position(Vector2 p) {
    const Vector2 local = get_parent_global_transform().affine_inverse().xform(p);
    // A parent scaled to 0 has no inverse; the node then stays where it is.
    if (std::isfinite(local.x) && std::isfinite(local.y)) position = local;
}

}  // namespace platform
