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

platform::Vector2 global_position(const platform::Node* n) {
    platform::Vector2 p;
    for (const platform::Node* cur = n; cur; cur = cur->parent()) {
        if (auto* c = dynamic_cast<const platform::Control*>(cur)) p += c->position;
        else if (auto* n2 = dynamic_cast<const platform::Node2D*>(cur)) p += n2->position;
    }
    return p;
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
    if (auto* c = dynamic_cast<const platform::Control*>(node))
        return global_position(node) + platform::Vector2(c->size.x * c->scale.x, c->size.y * c->scale.y) * 0.5;
    if (dynamic_cast<const platform::Node2D*>(node)) return global_position(node);
    return std::nullopt;
}

}  // namespace app
