#pragma once
// CanvasDrawer: draws the scene tree, one frame at a time.
//
//   CanvasDrawer::draw_tree(tree, renderer);   // after tree.step(), every frame
//
// Order of one frame:
//   1. Containers place their children (Control::_arrange_children, children
//      before parents).
//   2. Every Viewport in the tree draws its world into its own picture,
//      viewports inside viewports first, so a display always shows this
//      frame's picture.
//   3. Node pictures (SceneTree::pictures): the oldest one waiting is sent into
//      a small target of its own; those asked for since the last draw are
//      written down as their nodes are now, shown or hidden alike, and wait
//      for the following frames, one a frame (or go at once when what they
//      show could change before then: a viewport's picture in them).
//   4. The screen picture: the tree outside any layer (layer 0), then each
//      visible CanvasLayer by its order number; within one canvas, depth
//      first in tree order, parents before children (later covers earlier).
// Hidden items skip their subtree, and so does an item whose tint alpha has
// reached 0 or less (nothing of it could show). Controls with clip_contents
// clip their children to their rectangle.

#include <vector>

#include "platform/core/Transform2D.hpp"
#include "platform/core/Variant.hpp"

namespace platform {

class Node;
class Renderer;
class SceneTree;

class CanvasDrawer {
public:
    /// A canvas of a world: the world itself (layer 0) or a CanvasLayer in it.
    struct Canvas {
        Node* root;
        int layer;
    };

    /// One frame of the whole tree, from begin_frame(clear) to end_frame().
    static void draw_tree(SceneTree& tree, Renderer& renderer, const Color& clear = Color(0, 0, 0, 1));
    /// Draws the world below world (the tree's root or a viewport) onto the current target,
    /// carried through xf; time goes to the "time" uniform of materials.
    static void draw_world(Node* world, Renderer& renderer, double time, const Transform2D& xf = {});
    /// Does the next piece of the tree's draw-ahead queue (see DrawAhead) and makes the next
    /// spare picture target asked for (NodePictureQueue::keep_ready), between frames.
    static void draw_ahead(SceneTree& tree, Renderer& renderer);
    /// Size of the picture the screens drawn ahead go into.
    static constexpr int AHEAD_WIDTH = 64, AHEAD_HEIGHT = 36;
    /// Calls _arrange_children of every control below root (root included), children first.
    static void arrange(Node* root);
    /// The canvases of a world in drawing order, into out (whose storage is kept: the drawing
    /// and the pointer's walk ask every frame): the world (layer 0) and every visible
    /// CanvasLayer in it outside nested viewports, by layer number, ties in tree order.
    static void canvases(Node* world, std::vector<Canvas>& out);
};

}  // namespace platform
