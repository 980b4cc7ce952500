#pragma once
// TextureRect: a picture shown in a control's rectangle. How it fills the
// rectangle is the stretch mode:
//   Scale                 stretched over the whole rectangle (default)
//   Tile                  repeated at its own size from the top-left corner
//   Keep                  its own size at the top-left corner
//   KeepCentered          its own size, centred
//   KeepAspect            as large as fits with its aspect kept, top-left
//   KeepAspectCentered    as large as fits with its aspect kept, centred
//   KeepAspectCovered     covers the rectangle with its aspect kept, centred,
//                         the overhang cut off
// Giving a texture to a TextureRect of size (0, 0) sizes it to the texture.

#include <memory>

#include "platform/resources/Texture.hpp"
#include "platform/scene/Control.hpp"

namespace platform {

class TextureRect : public Control {
public:
    enum class StretchMode { Scale, Tile, Keep, KeepCentered, KeepAspect, KeepAspectCentered, KeepAspectCovered };

    using Control::Control;
    const char* class_name() const override { return "TextureRect"; }

    StretchMode stretch_mode = StretchMode::Scale;
    bool flip_h = false;
    bool flip_v = false;

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    /// Shows tex (null shows nothing); see the note on size (0, 0).
    void set_texture(std::shared_ptr<Texture> tex);

    /// Where one copy of the picture goes (local rectangle) and which texture pixels it
    /// shows, for every mode but Tile.
    struct Placement {
        Rect2 dst;
        Rect2 src;
    };
    /// The placement of a picture of tex_size in a rectangle of box size.
    static Placement place(StretchMode mode, Vector2 tex_size, Vector2 box);

    /// Most tiles one TextureRect draws; a tiny texture over a big rectangle stops there.
    static constexpr int MAX_TILES = 4096;

    void _draw(Renderer& renderer, const Transform2D& xf, const Color& tint) override;

private:
    std::shared_ptr<Texture> texture_;
    bool tiles_reported_ = false;
};

}  // namespace platform
