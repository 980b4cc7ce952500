/*
 * A first-in, first-out queue of drawing work whose weak references do not keep a screen alive.
 * Each request adds pieces at the back, and next() takes them from the front, dropping those whose
 * screen or look item has gone.
 */
#include "platform/scene/DrawAhead.hpp"

#include <algorithm>

#include "platform/scene/CanvasItem.hpp"

namespace platform {

void DrawAhead::request(Node* screen, std::vector<Look> looks, std::vector<Text> texts) {
    if (!screen) return;
    // A program that never draws never takes a piece: the ones of screens gone go here.
    std::erase_if(pieces_, [](const Piece& p) { return !p.screen; });
    const Weak<Node> held(screen);
    // Targets goes before Screen, so that making the viewports' pictures and drawing into them are
    // separate pieces.
    pieces_.push_back({Piece::Kind::Targets, held, {}, {}});
    pieces_.push_back({Piece::Kind::Screen, held, {}, {}});
    for (auto& look : looks)
        if (look.item && look.material) pieces_.push_back({Piece::Kind::Look, held, std::move(look), {}});
    request_texts(screen, std::move(texts));
}

void DrawAhead::request_texts(Node* screen, std::vector<Text> texts) {
    if (screen && !texts.empty()) pieces_.push_back({Piece::Kind::Texts, Weak<Node>(screen), {}, std::move(texts)});
}

bool DrawAhead::next(Piece& out) {
    while (!pieces_.empty()) {
        Piece piece = std::move(pieces_.front());
        pieces_.pop_front();
        // Dead pieces are passed over within the same call, so false always means an empty queue.
        if (!piece.screen || (piece.kind == Piece::Kind::Look && !piece.look.item)) continue;
        out = std::move(piece);
        return true;
    }
    return false;
}

}  // namespace platform
