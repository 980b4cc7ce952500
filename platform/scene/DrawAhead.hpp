#pragma once
// DrawAhead: a screen that is not shown yet (the game screen while its map
// loads), drawn once off screen a piece at a time between presented frames,
// so that what its first frame on screen would do for the first time is done
// by then: its viewports' pictures made, its shaders compiled, the glyphs of
// the texts it will show made and put on the GPU, and the GL
// driver's own work at a shader's first draw in each state (Mesa's software GL
// builds code per shader, texture kind and blending then). Nothing on screen
// changes: the pieces draw into a small picture of their own. Only a program
// that draws serves the queue (CanvasDrawer::draw_ahead); held weakly, a screen
// let go of before its turn is passed over.
//
//   tree.draw_ahead().request(screen.get(), {{camera_view, glow_material}}, {{font, 56, "0:00"}});
//   ...after each presented frame: CanvasDrawer::draw_ahead(tree, renderer)...

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Lifetime.hpp"
#include "platform/resources/Material.hpp"

namespace platform {

class CanvasItem;
class Font;
class Node;

class DrawAhead {
public:
    /// A material an item of the screen may draw with later (a look it takes in play).
    struct Look {
        Weak<CanvasItem> item;
        std::shared_ptr<Material> material;
    };
    /// A text the screen will show (its labels get their texts only once in the tree).
    struct Text {
        std::shared_ptr<Font> font;
        int size = 0;
        std::string text;
    };
    /// One piece of the work, small enough for the time a frame can spare.
    struct Piece {
        enum class Kind { Targets, Screen, Look, Texts } kind;
        Weak<Node> screen;
        Look look;
        std::vector<Text> texts;
    };

    /// Queues screen's pieces: its viewports' pictures, one drawing of it, one drawing of
    /// each look's item through the look's material, and the texts.
    void request(Node* screen, std::vector<Look> looks = {}, std::vector<Text> texts = {});
    /// Queues more texts of a screen already asked for (known later, as a map's camera names).
    void request_texts(Node* screen, std::vector<Text> texts);
    /// The next piece whose screen (and item) is still there, taken off the queue; false when none.
    bool next(Piece& out);
    /// Pieces queued (those of screens gone are dropped at the next request or take).
    std::size_t pending() const { return pieces_.size(); }

private:
    std::deque<Piece> pieces_;
};

}  // namespace platform
