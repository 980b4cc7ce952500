#pragma once
// ResultScreen: "win_or_lose", after a shift: the outcome, the time survived
// and how many anomalies were fixed out of all that appeared, "new record"
// when one fell, and the shift's code; then play the same map again, watch the
// shift's replay, go back to the menu, or open the shift report (the debrief
// popup).

#include <vector>

#include "platform/scene/Node2D.hpp"
#include "platform/scene/Task.hpp"

namespace platform {
class AnimationPlayer;
class CanvasItem;
class Label;
}  // namespace platform

namespace game {

class CAnimator;
class CButton;
struct ShiftRecord;

class ResultScreen : public platform::Node2D {
public:
    explicit ResultScreen(std::string name = "ResultScreen") : platform::Node2D(std::move(name)) {}
    const char* class_name() const override { return "ResultScreen"; }

    /// Why a lost shift was lost, in one line: how many anomalies stood and how long too
    /// many did, or the map event that ended it; "" for a won shift or none.
    static std::string loss_text(const ShiftRecord& record);

    /// Called by the animation "anim": brings the buttons in and enables them.
    platform::Task show_buttons();

    void _process(double delta) override;

    bool try_again = false;
    bool watch_replay = false;

protected:
    void _enter_tree() override;

private:
    platform::Task loss_path();
    void show_results(bool won);
    void on_click(bool again, bool replay = false);
    /// The buttons that take the player on (the code's line too, which stays).
    std::vector<CButton*> buttons() const;
    void start_replay();
    void on_faded_in();

    platform::Label* t1_ = nullptr;
    platform::Label* t2_ = nullptr;
    platform::Label* why_ = nullptr;
    CAnimator* animator_ = nullptr;
    CButton* try_ = nullptr;
    CButton* menu_ = nullptr;
    CButton* report_ = nullptr;
    platform::CanvasItem* new_record_ = nullptr;
    bool record_fell_ = false;
    CButton* replay_ = nullptr;
    CButton* code_ = nullptr;
    platform::CanvasItem* static_ = nullptr;
    platform::AnimationPlayer* anim_ = nullptr;
    bool leaving_ = false;
    bool uncover_pending_ = false;
};

}  // namespace game
