/*
 * Runs the screen after a shift, from the outcome to the player's next choice. A win uncovers at
 * once and shows the results; a loss first goes through static and a pause. show_results writes
 * the texts, files the shift and starts the animation that later calls show_buttons. A click on a
 * button that leaves only sets flags and requests the cover; on_faded_in reads the flags once the
 * screen is covered and starts the game, the replay or the menu.
 */
#include "game/screens/ResultScreen.hpp"

#include <cmath>

#include "game/anomaly/CAnomalySystem.hpp"
#include "game/audio/CSoundPlayer.hpp"
#include "game/content/EngineResourceLoader.hpp"
#include "game/content/LocationLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/core/TextFormat.hpp"
#include "game/core/TextStore.hpp"
#include "game/screens/DebriefPopup.hpp"
#include "game/shift/FinishedShift.hpp"
#include "game/shift/ShiftLog.hpp"
#include "game/replay/ShiftReplay.hpp"
#include "game/ui/CAnimator.hpp"
#include "game/ui/CButton.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"
#include "platform/nodes/AnimationPlayer.hpp"
#include "platform/nodes/Label.hpp"

namespace game {

void ResultScreen::_enter_tree() {
    t1_ = get_node_as<platform::Label>("ui/t1");
    t2_ = get_node_as<platform::Label>("ui/t2");
    why_ = get_node_as<platform::Label>("ui/why");
    animator_ = get_node_as<CAnimator>("ui/CAnimator");
    try_ = get_node_as<CButton>("ui/CAnimator/try");
    menu_ = get_node_as<CButton>("ui/CAnimator/menu");
    report_ = get_node_as<CButton>("ui/CAnimator/report");
    new_record_ = get_node_as<platform::CanvasItem>("ui/new_record");
    replay_ = get_node_as<CButton>("ui/CAnimator/replay");
    code_ = get_node_as<CButton>("ui/CAnimator/code");
    static_ = get_node_as<platform::CanvasItem>("static");
    anim_ = find_descendant<platform::AnimationPlayer>();

    Game().enable_input();
    Game().faded_in.connect(this, &ResultScreen::on_faded_in);
    // No button may be used until show_buttons enables them at its point in the animation.
    for (CButton* b : buttons()) b->disable();
    // These three leave the screen through the cover. The menu button passes false for both flags,
    // which on_faded_in takes as the way back to the menu. The report button below opens a popup
    // here instead and needs no cover.
    for (CButton* b : {try_, menu_, replay_})
        if (b) b->clicked.connect(lifetime(), [this, b] { on_click(b == try_, b == replay_); });
    if (report_) report_->clicked.connect(lifetime(), [this] { Game().new_menu(this, "debrief"); });
    Game().hide_cursor();
    auto& storage = Game().storage;
    // With no result stored, the screen reads as a loss after 0:00 instead of working on absent
    // values.
    if (!storage.has("win_game")) storage.set("win_game", false);
    if (!storage.has("survive_time")) storage.set("survive_time", "0:00");
    if (storage.get("win_game").to_bool()) {
        Game().fade_out();
        show_results(true);
    } else {
        loss_path();
    }
}

// The results of a loss come about 2.5 seconds in: one second of static, then one and a half
// without it.
platform::Task ResultScreen::loss_path() {
    if (static_) static_->show();
    Game().soundplayer().play("death");
    co_await platform::wait(this, 1.0);
    if (static_) static_->hide();
    co_await platform::wait(this, 1.5);
    show_results(false);
}

void ResultScreen::show_results(bool won) {
    Game().soundplayer().play("death_after");
    if (static_) {
        static_->queue_free();
        // The node is freed later by the queue, so the pointer is cleared now to keep it from
        // being used again.
        static_ = nullptr;
    }
    const auto& text = TextParser();
    const std::string time = Game().storage.get("survive_time").to_string("0:00");
    // A win by the test key says so: it is kept in no record.
    const bool by_key = won && Game().shift_log->record().cause == ShiftRecord::BY_KEY;
    const std::string outcome = by_key ? "win_by_key" : won ? "win_win" : "lose_dead";
    // A win by play reads with "! " after the outcome; a loss and a win by key both get ". ".
    if (t1_) t1_->text = text.get_text(outcome) + (won && !by_key ? "! " : ". ") + text.get_text("survive_time") + time;
    if (why_) why_->text = won ? "" : loss_text(Game().shift_log->record());
    // The slower speed after a loss also delays the buttons, since the animation itself calls
    // show_buttons.
    if (anim_) anim_->play("anim", won ? 1.25 : 0.5);
    platform::Array counts = Game().anomaly_system->get_fixed_out_of_anomalies_array();
    if (t2_) t2_->text = fill_text(text.get_text("final_anomalies_count"), {counts[0].to_string(), counts[1].to_string()});
    // Kept for show_buttons, which reveals the new record mark together with the enabled buttons.
    record_fell_ = file_finished_shift();
    platform::trace::event("result", {{"won", won}, {"time", time}, {"fixed", counts[0].to_string()},
                                      {"appeared", counts[1].to_string()}});
}

std::string ResultScreen::loss_text(const ShiftRecord& record) {
    // A shift that has not ended has no cause to explain, so it gets the empty text just as a win
    // does.
    if (!record.ended || record.won) return "";
    const auto& text = TextParser();
    if (record.cause == ShiftRecord::BY_EVENT)
        return fill_text(text.get_text("rs_lost_event"), {DebriefPopup::event_title(record)});
    // On the desk clock, as the time on shift above it and the shift report write it: the
    // drain is counted in real seconds, which the shift's own pace turns into clock time.
    const double clock_per_real = record.end.at > 0 ? record.end.clock / record.end.at : 0.0;
    const std::string drained = clock_text(static_cast<int>(std::lround(record.drained_seconds * clock_per_real)));
    return fill_text(text.get_text("rs_lost_budget"), {std::to_string(record.standing_at_loss), drained});
}

platform::Task ResultScreen::show_buttons() {
    if (animator_) animator_->animate();
    // The cursor is centred while still hidden, so the player does not see it jump.
    Game().center_cursor();
    co_await platform::wait(this, 0.1);
    Game().show_cursor();
    for (CButton* b : buttons()) b->enable();
    if (new_record_ && record_fell_) new_record_->show();
}

// Leaves out buttons the layout lacks, so callers may use each pointer without a null check.
std::vector<CButton*> ResultScreen::buttons() const {
    std::vector<CButton*> out;
    for (CButton* b : {try_, menu_, report_, replay_, code_})
        if (b) out.push_back(b);
    return out;
}

void ResultScreen::_process(double) {
    if (uncover_pending_) {
        // Cleared first, so one request uncovers the screen once and not on each later frame.
        uncover_pending_ = false;
        Game().fade_out();
    }
}

void ResultScreen::on_click(bool again, bool replay) {
    try_again = again;
    watch_replay = replay;
    for (CButton* b : buttons()) b->disable();
    // Must be set before the fade: on_faded_in treats a cover that completes without it as one the
    // player did not ask for.
    leaving_ = true;
    Game().fade_in();
}

void ResultScreen::on_faded_in() {
    // A cover that was already running when the screen opened (the back button, then a
    // loss) is not the player's choice: uncover again and wait for a click.
    if (!leaving_) {
        uncover_pending_ = true;  // a listener's own fade request would be ignored
        return;
    }
    // The replay is tested first; with neither flag set, the choice was the menu.
    if (watch_replay)
        start_replay();
    else if (try_again)
        Game().location_loader->start_game();
    else
        Game().location_loader->stop_game();
}

void ResultScreen::start_replay() {
    ReplayFile file;
    std::string error;
    if (Game().shift_replay->last_recording(file, error)) {
        Game().shift_replay->play(file);
        return;
    }
    // Nothing to watch after all: the screen comes back with the other ways on.
    platform::log::error("the last shift cannot be watched: " + error);
    // Undoes what on_click set up: without this reset, the next completed cover would count as a
    // choice already made. The replay button stays disabled, as it would fail again.
    leaving_ = false;
    uncover_pending_ = true;
    for (CButton* b : buttons())
        if (b != replay_) b->enable();
}

}  // namespace game
