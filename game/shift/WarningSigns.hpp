#pragma once
// WarningSigns: with the Warning signs option on, the desk shows that the
// hidden life budget is below a third: the REC mark blinks and a low hum plays
// on the Ambient bus. Off (the default), the budget stays hidden as before.
// A child of the game screen, it stands still with the paused shift.

#include <string>

#include "platform/scene/Node.hpp"

namespace platform {
class AudioStreamPlayer;
}

namespace game {

class TheGame;

class WarningSigns : public platform::Node {
public:
    static constexpr double BLINK_PERIOD = 1.0;
    static constexpr double HUM_DB = -6.0;

    explicit WarningSigns(std::string name = "WarningSigns") : platform::Node(std::move(name)) {}
    const char* class_name() const override { return "WarningSigns"; }

    /// Whether the signs are showing now.
    bool showing() const { return showing_; }

    void _process(double delta) override;

protected:
    void _ready() override;

private:
    void show(bool on);

    TheGame* screen_ = nullptr;
    platform::AudioStreamPlayer* hum_ = nullptr;
    bool showing_ = false;
    double blink_ = 0.0;
};

}  // namespace game
