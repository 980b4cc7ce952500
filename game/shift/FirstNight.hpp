#pragma once
// FirstNight: the hints of a player's first shift, one at a time, each when it
// matters: switch cameras and remember the views (once the desk is up); report
// what is wrong on its camera by its category (when the first anomaly comes
// up); too many unreported anomalies lose the shift (when the budget starts to
// drain). Each hint is a popup that holds the shift still until dismissed.
// The save's flag "first_night" arms them for the next shift; a new player's
// first start and "How to play" in the main menu set it, the shift that shows
// them clears it.

#include <string>

#include "platform/scene/Node.hpp"

namespace game {

class TheGame;

class FirstNight : public platform::Node {
public:
    static constexpr const char* SECTION = "game";
    static constexpr const char* FLAG = "first_night";
    /// Seconds of the desk before the first hint, so the desk is seen first.
    static constexpr double FIRST_HINT_AFTER = 2.5;
    /// The hints' text keys in the order they come.
    static constexpr const char* HINTS[] = {"hint_cameras", "hint_report", "hint_budget"};

    explicit FirstNight(std::string name = "FirstNight") : platform::Node(std::move(name)) {}
    const char* class_name() const override { return "FirstNight"; }

    /// The text key of a hint's words on a phone: the hint's own key and this.
    static constexpr const char* TOUCH_SUFFIX = "_touch";

    /// A hint's words, naming the keys the player has bound (on a phone, the buttons alone).
    static std::string hint_text(const char* key);
    /// The next shift shows the hints.
    static void arm();
    /// Whether the next shift shows them.
    static bool armed();
    /// The hints shown so far in this shift.
    int shown() const { return next_; }

    void _process(double delta) override;

protected:
    void _ready() override;

private:
    /// Whether the moment of the next hint has come.
    bool moment_came() const;

    TheGame* screen_ = nullptr;
    bool on_ = false;
    int next_ = 0;
    double desk_time_ = 0.0;
};

}  // namespace game
