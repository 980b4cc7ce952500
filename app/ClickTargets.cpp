/*
 * Turns the text of a click target into a node of the current scene, and a node into the point to
 * click. Prefixed targets search the whole scene and take the last visible match; other text goes
 * to the scene as a node path. The script hook in FrameLoop passes the node found on to
 * node_centre.
 */
#include "app/ClickTargets.hpp"

#include <vector>

#include "game/core/Program.hpp"
#include "game/ui/CButton.hpp"
#include "platform/scene/CanvasItem.hpp"
#include "platform/scene/Control.hpp"
#include "platform/scene/Node2D.hpp"
#include "platform/scene/SceneTree.hpp"

namespace app {
namespace {

bool visible(const platform::Node* n) {
    auto* ci = dynamic_cast<const platform::CanvasItem*>(n);
    return !ci || ci->is_visible_in_tree();
}

// Parents are stored before their children and siblings in order, which lets last_visible scan
// backwards for the topmost match. A node queued for deletion is left out with its whole subtree.
void collect(platform::Node* n, const std::function<bool(platform::Node*)>& match,
             std::vector<platform::Node*>& out) {
    if (n->is_queued_for_deletion()) return;
    if (match(n)) out.push_back(n);
    for (std::size_t i = 0; i < n->child_count(); ++i) collect(n->child(i), match, out);
}

platform::Node* last_visible(platform::Node* scene, const std::function<bool(platform::Node*)>& match) {
    std::vector<platform::Node*> found;
    collect(scene, match, found);
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        if (visible(*it)) return *it;
    return nullptr;
}

}  // namespace

platform::Node* find_click_target(const std::string& target) {
    platform::Node* scene = game::program().tree().current_scene();
    if (!scene) return nullptr;
    if (target.rfind("name:", 0) == 0) {
        const std::string name = target.substr(5);
        return last_visible(scene, [&](platform::Node* n) { return n->name() == name; });
    }
    if (target.rfind("key:", 0) == 0) {
        const std::string key = target.substr(4);
        return last_visible(scene, [&](platform::Node* n) {
            auto* b = dynamic_cast<game::CButton*>(n);
            return b && b->text_key == key;
        });
    }
    platform::Node* n = scene->get_node(target);
    return n && visible(n) ? n : nullptr;
}

std::optional<platform::Vector2> node_centre(const platform::Node* node) {
    // Half the size is a point in the control's own space; the global transform then applies its
    // position and scale.
    if (auto* c = dynamic_cast<const platform::Control*>(node))
        return c->get_global_transform().xform(c->size * 0.5);
    if (auto* n2 = dynamic_cast<const platform::Node2D*>(node)) return n2->get_global_position();
    return std::nullopt;
}

}  // namespace app
