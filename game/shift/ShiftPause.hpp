#pragma once
// ShiftPause: stands the shift still while something asks the player's whole
// attention (the pause popup, a question, a first-night hint). The desk and
// everything on it stop: the clock, the anomaly tick, the life budget,
// malfunctions, map scripts and their waits, the desk's sounds; the popups'
// node goes on. Holds nest: the shift goes on when the last is let go.
//
//   pause.hold("pause_menu");
//   ... pause.release();

#include <string>

namespace platform {
class Node;
}

namespace game {

class TheGame;

class ShiftPause {
public:
    /// The tag of the sound players that wait with the shift (the cameras' sounds tag themselves).
    static constexpr const char* SHIFT_SOUND = "_sound";

    /// popups: the node the desk opens its popups into; it runs while the desk stands still.
    ShiftPause(TheGame& screen, platform::Node* popups);

    /// Stands the shift still (from the end of this frame) until the matching release.
    void hold(const std::string& why);
    void release();
    /// Whether any hold is in force.
    bool held() const { return holds_ > 0; }

private:
    void pause_sounds(bool paused);

    TheGame& screen_;
    int holds_ = 0;
};

}  // namespace game
