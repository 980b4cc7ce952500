#pragma once
// DebriefCloseUp: the popup "debrief_picture", opened over the debrief from an
// anomaly's card: its camera as the shift opened and as it showed the anomaly,
// side by side and large, with what, when and where it was and how it ended.
// A click anywhere on it, Escape, the pad's B or its Close button closes it.
// The game's cursor is hidden while it is open, so nothing covers the pictures.

#include <string>

#include "platform/core/Lifetime.hpp"
#include "platform/scene/Node2D.hpp"

namespace game {

struct AnomalyMark;

class DebriefCloseUp : public platform::Node2D {
public:
    /// Each picture's size in the popup: 480x270 pixels or more on a 1280x720 screen.
    static constexpr double PICTURE_WIDTH = 800.0;
    static constexpr double PICTURE_HEIGHT = 450.0;

    explicit DebriefCloseUp(std::string name = "DebriefCloseUp") : platform::Node2D(std::move(name)) {}
    const char* class_name() const override { return "DebriefCloseUp"; }

    /// Opens the popup over the current screen for mark of the last shift's record.
    static void open(const AnomalyMark& mark);

protected:
    void _exit_tree() override;

private:
    static constexpr int CAPTION_FONT = 30;
    static constexpr int LINE_FONT = 34;
    /// Between the two pictures.
    static constexpr double GAP = 40.0;

    void show(const AnomalyMark& mark);
    void close();

    /// The cursor this popup hid, shown again when it goes.
    platform::Weak<platform::CanvasItem> hidden_cursor_;
};

}  // namespace game
