#pragma once
// CaptionBar: with the Captions option on, a line at the bottom of the camera
// picture naming what is heard there: the captions of the camera-bound sounds
// playing on the camera shown, in the game's font on a dark backing. It shows
// nothing while no such sound plays, and stands still with the paused shift.

#include <string>

#include "platform/scene/Node2D.hpp"

namespace game {

class CLabel;

class CaptionBar : public platform::Node2D {
public:
    explicit CaptionBar(std::string name = "CaptionBar") : platform::Node2D(std::move(name)) {}
    const char* class_name() const override { return "CaptionBar"; }

    /// What the bar shows now: the captions joined, or empty.
    const std::string& shown() const { return shown_; }

    void _process(double delta) override;

private:
    /// The captions of the sounds heard on the camera shown, in tree order, each once.
    std::string heard_now() const;

    std::string shown_;
};

}  // namespace game
