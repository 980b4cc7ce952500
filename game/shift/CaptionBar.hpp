#pragma once
// CaptionBar: with the Captions option on, a line across the camera picture
// naming what is heard there: the captions of the camera-bound sounds playing
// on the camera shown, in the game's font on a dark backing. It shows nothing
// while no such sound plays, and stands still with the paused shift. The line
// stands where the layout puts it, at the bottom, or moved by top_offset to the
// top on a camera whose object files say so ("caption_place"), so that it hides
// nothing an anomaly of that camera changes; its backing is only as wide as its
// text, centred on the layout's band (which is the widest it gets).

#include <optional>
#include <string>

#include "platform/core/Rect2.hpp"
#include "platform/scene/Node2D.hpp"

namespace game {

class CLabel;

class CaptionBar : public platform::Node2D {
public:
    explicit CaptionBar(std::string name = "CaptionBar") : platform::Node2D(std::move(name)) {}
    const char* class_name() const override { return "CaptionBar"; }

    /// What the bar shows now: the captions joined, or empty.
    const std::string& shown() const { return shown_; }
    /// How far the bar moves from its place in the layout on a camera with captions at the top.
    platform::Vector2 top_offset;

    /// Between two captions heard at once.
    static constexpr const char* SEPARATOR = "  ";
    /// Room left and right of the text on the backing.
    static constexpr double PADDING = 24.0;

    /// Shows `text` (the map check measures a camera's captions so) and fits the backing to it.
    void show_text(const std::string& text);

    void _process(double delta) override;

private:
    /// The captions of the sounds heard on the camera shown, in tree order, each once.
    std::string heard_now() const;

    std::string shown_;
    std::optional<platform::Rect2> band_;  // the layout's backing: where and how wide it may be
};

}  // namespace game
