#include "platform/scene/CanvasDrawer.hpp"

#include <algorithm>
#include <utility>

#include "platform/nodes/Viewport.hpp"
#include "platform/render/DrawRecording.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/CanvasLayer.hpp"
#include "platform/scene/Control.hpp"
#include "platform/scene/DrawAhead.hpp"
#include "platform/scene/SceneTree.hpp"

namespace platform {
namespace {

// The lists a frame's drawing fills, lent out and given back, so that drawing allocates
// nothing once they have grown; a list lent while another is out (a world drawn within a
// world) is another one. Drawing runs on the main thread.
template <class T>
class KeptLists {
public:
    std::vector<T> lend() {
        if (kept_.empty()) return {};
        std::vector<T> list = std::move(kept_.back());
        kept_.pop_back();
        list.clear();
        return list;
    }
    void give_back(std::vector<T> list) { kept_.push_back(std::move(list)); }

private:
    std::vector<std::vector<T>> kept_;
};

KeptLists<CanvasDrawer::Canvas>& kept_canvases() {
    static KeptLists<CanvasDrawer::Canvas> lists;
    return lists;
}

KeptLists<Viewport*>& kept_viewports() {
    static KeptLists<Viewport*> lists;
    return lists;
}

void find_layers(Node* n, std::vector<CanvasDrawer::Canvas>& out) {
    for (const auto& c : n->children()) {
        Node* child = c.get();
        if (child->canvases_in_subtree() == 0 || child->is_queued_for_deletion() ||
            child->has_kind(Node::KIND_VIEWPORT))
            continue;
        if (auto* layer = node_cast<CanvasLayer>(child)) {
            if (!layer->visible) continue;
            out.push_back({layer, layer->layer});
        }
        find_layers(child, out);
    }
}

// Viewports below n, inner ones before the ones that hold them.
void find_viewports(Node* n, std::vector<Viewport*>& out) {
    for (const auto& c : n->children()) {
        if (c->canvases_in_subtree() == 0 || c->is_queued_for_deletion()) continue;
        find_viewports(c.get(), out);
        if (auto* vp = node_cast<Viewport>(c.get())) out.push_back(vp);
    }
}

void draw_node(Node* n, Renderer& r, const Transform2D& parent_xf, const Color& parent_tint,
               double time) {
    if (n->is_queued_for_deletion() || starts_canvas(n)) return;
    Transform2D xf = parent_xf;
    Color tint = parent_tint;
    bool clipped = false;
    if (auto* ci = node_cast<CanvasItem>(n)) {
        if (!ci->visible) return;
        xf = parent_xf * ci->get_transform();
        tint = parent_tint * ci->modulate;
        if (tint.a <= 0.0) return;
        // An item fully transparent itself (a static waiting for its flash) draws nothing.
        const Color own = tint * ci->self_modulate;
        if (own.a > 0.0) {
            if (ci->material) {
                ci->material->set_float("time", time);
                r.set_material(ci->material);
            }
            ci->_draw(r, xf, own);
            if (ci->material) r.clear_material();
        }
        if (auto* c = node_cast<Control>(ci); c && c->clip_contents) {
            r.push_clip(xf, Rect2({0, 0}, c->size));
            clipped = true;
        }
    }
    for (const auto& c : n->children()) draw_node(c.get(), r, xf, tint, time);
    if (clipped) r.pop_clip();
}

// What a picture shows, written down as the source is now. A node's own visibility does not
// count here: the picture is of a node that may be hidden.
std::unique_ptr<DrawRecording> record_picture(NodePicture& picture, Renderer& r, double time) {
    Node* source = picture.source();
    if (!source || source->is_queued_for_deletion()) return nullptr;
    auto recording = std::make_unique<DrawRecording>(r.screen_size());
    const Vector2 screen = r.screen_size();
    Transform2D xf = Transform2D::scaling({picture.width() / screen.x, picture.height() / screen.y});
    Color tint(1, 1, 1, 1);
    if (auto* ci = node_cast<CanvasItem>(source)) {
        xf = xf * ci->get_transform();
        tint = ci->modulate;
    }
    for (const auto& c : source->children()) draw_node(c.get(), *recording, xf, tint, time);
    recording->clear_material();
    return recording;
}

void send_picture(NodePicture& picture, const DrawRecording& recording, NodePictureQueue& queue, Renderer& r) {
    auto target = queue.take_spare(picture.width(), picture.height());
    if (!target) target = r.create_render_target(picture.width(), picture.height());
    if (!target) return;
    r.set_render_target(target.get());
    r.clear(Color(0, 0, 0, 1));
    recording.play(r);
    picture.set_target(std::move(target));
}

// The pictures asked since the last draw are written down; those whose sources stay as they
// are until sent wait for later frames, one a frame, so that the desk asking for every camera
// at once does not draw them all in one frame. Returns whether a target was set.
bool draw_pictures(NodePictureQueue& queue, Renderer& r, double time) {
    bool drawn = false;
    if (auto waiting = queue.next_to_send())
        if (auto recording = waiting->take_recording()) {
            send_picture(*waiting, *recording, queue, r);
            drawn = true;
        }
    for (const auto& picture : queue.take()) {
        auto recording = record_picture(*picture, r, time);
        if (!recording) continue;
        if (recording->steady()) {
            picture->set_recording(std::move(recording));
            queue.wait_to_send(picture);
        } else {
            send_picture(*picture, *recording, queue, r);
            drawn = true;
        }
    }
    return drawn;
}

// Each viewport's world into its own picture (made on the first draw).
void draw_viewports(const std::vector<Viewport*>& viewports, Renderer& renderer, double time) {
    for (Viewport* vp : viewports) {
        RenderTarget* target = vp->prepare_target(renderer);
        if (!target) continue;
        renderer.set_render_target(target);
        renderer.clear(vp->clear_color);
        CanvasDrawer::draw_world(vp, renderer, time);
    }
}

}  // namespace

void CanvasDrawer::canvases(Node* world, std::vector<Canvas>& out) {
    out.clear();
    out.push_back({world, 0});
    find_layers(world, out);
    // A handful of layers: sorted in place by insertion, stable (ties keep tree order)
    // and without the buffer std::stable_sort takes.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && out[j].layer < out[j - 1].layer; --j) std::swap(out[j], out[j - 1]);
}

void CanvasDrawer::arrange(Node* root) {
    // Only controls arrange anything, and of those only the ones that place children
    // (containers): a subtree without one has nothing to do.
    if (root->steppers_in_subtree(Node::STEP_ARRANGE) == 0 || root->is_queued_for_deletion()) return;
    for (const auto& c : root->children()) arrange(c.get());
    if (auto* control = node_cast<Control>(root)) control->_arrange_children();
}

void CanvasDrawer::draw_world(Node* world, Renderer& renderer, double time, const Transform2D& xf) {
    renderer.clear_material();
    std::vector<Canvas> list = kept_canvases().lend();
    canvases(world, list);
    for (const Canvas& canvas : list)
        for (const auto& c : canvas.root->children())
            draw_node(c.get(), renderer, xf, Color(1, 1, 1, 1), time);
    kept_canvases().give_back(std::move(list));
}

void CanvasDrawer::draw_tree(SceneTree& tree, Renderer& renderer, const Color& clear) {
    arrange(tree.root());
    renderer.begin_frame(clear);
    std::vector<Viewport*> viewports = kept_viewports().lend();
    find_viewports(tree.root(), viewports);
    draw_viewports(viewports, renderer, tree.time());
    const bool pictures = draw_pictures(tree.pictures(), renderer, tree.time());
    if (!viewports.empty() || pictures) renderer.set_render_target(nullptr);
    draw_world(tree.root(), renderer, tree.time());
    renderer.clear_material();
    renderer.end_frame();
    kept_viewports().give_back(std::move(viewports));
}

void CanvasDrawer::draw_ahead(SceneTree& tree, Renderer& renderer) {
    int width = 0, height = 0;
    if (tree.pictures().wants_spare(width, height)) {
        auto spare = renderer.create_render_target(width, height);
        if (spare) {
            // Its first clear too: the driver's first use of a new picture costs more.
            renderer.set_render_target(spare.get());
            renderer.clear(Color(0, 0, 0, 1));
            renderer.set_render_target(nullptr);
        }
        tree.pictures().add_spare(std::move(spare));
    }
    DrawAhead::Piece piece;
    if (!tree.draw_ahead().next(piece)) return;
    Node* screen = piece.screen.get();
    std::vector<Viewport*> viewports;
    find_viewports(screen, viewports);
    if (piece.kind == DrawAhead::Piece::Kind::Targets) {
        for (Viewport* vp : viewports) vp->prepare_target(renderer);
        return;
    }
    // The screen's own items go into a small picture: what the driver does at a first draw
    // hangs on the shader and the state, not on how many pixels the draw covers.
    const Vector2 screen_size = renderer.screen_size();
    const auto scratch = renderer.create_render_target(AHEAD_WIDTH, AHEAD_HEIGHT);
    const Transform2D shrink =
        Transform2D::scaling({AHEAD_WIDTH / screen_size.x, AHEAD_HEIGHT / screen_size.y});
    if (piece.kind == DrawAhead::Piece::Kind::Screen) {
        draw_viewports(viewports, renderer, tree.time());
        renderer.set_render_target(scratch.get());
        renderer.clear(Color(0, 0, 0, 1));
        draw_world(screen, renderer, tree.time(), shrink);
    } else {
        renderer.set_render_target(scratch.get());
        renderer.clear(Color(0, 0, 0, 1));
        if (piece.kind == DrawAhead::Piece::Kind::Look) {
            renderer.set_material(piece.look.material);
            piece.look.item->_draw(renderer, shrink, Color(1, 1, 1, 1));
        }
        for (const DrawAhead::Text& t : piece.texts)
            if (t.font) renderer.draw_text(shrink, *t.font, t.size, t.text, {}, Color(1, 1, 1, 1));
    }
    renderer.clear_material();
    renderer.set_render_target(nullptr);
}

}  // namespace platform
