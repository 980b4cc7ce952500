#include "game/shift/TheGame.hpp"

#include <algorithm>
#include <cmath>

#include "game/anomaly/CAnomalySystem.hpp"
#include "game/audio/CSoundPlayer.hpp"
#include "game/content/EngineResourceLoader.hpp"
#include "game/content/LocationLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/PlayerOptions.hpp"
#include "game/core/Program.hpp"
#include "game/core/TextStore.hpp"
#include "game/input/CInput.hpp"
#include "game/replay/ShiftReplay.hpp"
#include "game/shift/CGameTimer.hpp"
#include "game/shift/CameraFlashes.hpp"
#include "game/screens/OptionsMenus.hpp"
#include "game/shift/MapSettings.hpp"
#include "game/shift/PauseMenu.hpp"
#include "game/shift/ShiftPause.hpp"
#include "game/ui/CAnimator.hpp"
#include "game/ui/EaseSteps.hpp"
#include "game/ui/CButton.hpp"
#include "game/ui/CLabel.hpp"
#include "game/ui/ConfirmMenu.hpp"
#include "game/ui/TurnPhoneScreen.hpp"
#include "platform/core/Ease.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"
#include "platform/input/InputState.hpp"
#include "platform/nodes/AnimationPlayer.hpp"
#include "platform/nodes/Viewport.hpp"
#include "platform/nodes/ViewportDisplay.hpp"
#include "platform/resources/Material.hpp"

namespace game {
namespace {

constexpr int LOSS_CALLED = -999;
/// The busy line shows this long, the last of it fading.
constexpr double REPORT_BUSY_SHOWN = 2.0;
constexpr double REPORT_BUSY_FADE = 0.5;

}  // namespace

TheGame::TheGame() : platform::Node2D("TheGame") { LIFE_TIME_MAX = Game().get_time(240); }

TheGame::~TheGame() = default;

void TheGame::find_layout_parts() {
    camera_view_ = get_node_as<platform::ViewportDisplay>("camera_view");
    camera_viewport_ = dynamic_cast<platform::Viewport*>(find_child("camera_viewport"));
    flashes_ = std::make_unique<CameraFlashes>(get_node_as<platform::CanvasItem>("static"),
                                               get_node_as<platform::CanvasItem>("static_cam"),
                                               get_node_as<platform::CanvasItem>("flash_fade"));
    clock_ = dynamic_cast<CGameTimer*>(find_child("CGameTimer"));
    report_anim_ = find_descendant<platform::AnimationPlayer>();
    menus_ = get_node("menus");
    hud_animator_ = get_node_as<CAnimator>("hud/CAnimator");
    left_ = get_node_as<CButton>("hud/CAnimator/left");
    right_ = get_node_as<CButton>("hud/CAnimator/right");
    back_ = get_node_as<CButton>("hud/CAnimator/back_to_menu");
    pause_button_ = get_node_as<CButton>("hud/CAnimator/pause");
    report_button_ = get_node_as<CButton>("hud/CAnimator/ui_report/report");
    report_pending_ = get_node_as<platform::Node2D>("hud/report_pending");
    no_anomaly_found_ = get_node_as<CLabel>("hud/no_anomaly_found");
    report_busy_ = get_node_as<CLabel>("hud/report_busy");
    camera_name_ = get_node_as<CLabel>(CAMERA_NAME_LABEL);
    time_label_ = get_node_as<CLabel>("hud/CAnimator/time");
    const char* missing = !camera_view_ ? "camera_view" : !camera_viewport_ ? "camera_viewport"
                        : !clock_ ? "CGameTimer" : !hud_animator_ ? "hud/CAnimator" : nullptr;
    if (missing) platform::log::error(std::string("the game screen's layout lacks ") + missing);
}

void TheGame::_enter_tree() {
    find_layout_parts();
    pause_ = std::make_unique<ShiftPause>(*this, menus_);
    Game().window_focus_out.connect(this, &TheGame::on_focus_out);
    Game().window_resized.connect(this, &TheGame::follow_turn_screen);
    follow_turn_screen();
    auto& system = *Game().anomaly_system;
    system.anomaly_fixed.connect(lifetime(), [this] { add_life_time(LIFE_TIME_MAX * 0.03); });
    LIFE_TIME = static_cast<int>(LIFE_TIME_MAX);
    if (clock_) {
        clock_->set_speed(Game().map_settings->get_setting("fast_time").to_bool() ? 1.5 : 0.5);
        clock_->start();
    }
    if (camera_view_ && camera_view_->material) REGULAR_CAMERA_SHADER = camera_view_->material;
    enter_sequence();
}

platform::Task TheGame::enter_sequence() {
    auto& system = *Game().anomaly_system;
    auto& loader = *Game().location_loader;
    // The uncovering and the cursor wait a moment; the rest happens now.
    [](TheGame* self) -> platform::Task {
        co_await platform::wait(self, 0.1);
        Game().fade_out();
    }(this);
    input.load_default_actions();
    system._on_map_load(this);
    system.MALFUNCTION->activated.connect(this, &TheGame::_on_malfunction_active);
    system.MALFUNCTION->fixed.connect(this, &TheGame::_on_malfunction_fix);
    Game().faded_in.connect(this, &TheGame::on_faded_in);
    Game().center_cursor();
    [](TheGame* self) -> platform::Task {
        co_await platform::wait(self, 0.1);
        Game().show_cursor();
    }(this);
    camera_count = loader.get_camera_count();
    cameras = loader.get_cameras();
    if (auto map = loader.take_map()) {
        the_map = map.get();
        if (camera_viewport_)
            camera_viewport_->add_child(std::move(map));
        else
            add_child(std::move(map));
    }
    if (left_) left_->clicked.connect(lifetime(), [this] { switch_camera(-1); });
    if (right_) right_->clicked.connect(lifetime(), [this] { switch_camera(+1); });
    for (CButton* b : {back_, report_button_, pause_button_})
        if (b) b->clicked.connect(lifetime(), [this, b] { on_button(b->text_key); });
    switch_camera(0);
    if (!hud_animator_) co_return;
    hud_animator_->position.y += 25;
    co_await platform::wait(this, 1.0);
    hud_animator_->animate();
    co_await platform::wait(this, 1.0);
    hud_animator_->stop();
}

void TheGame::on_button(const std::string& text_key) {
    if (text_key == "back_to_menu") {
        ask_to_leave();
    } else if (text_key == "report") {
        new_menu("report_menu");
    } else if (text_key == "pause") {
        open_pause("pause_menu");
    }
}

void TheGame::ask_to_leave() {
    if (!PlayerOptions::get_bool(PlayerOptions::ASK_BEFORE_LEAVING)) {
        leave_for_menu();
        return;
    }
    platform::Weak<TheGame> self(this);
    ConfirmMenu* question = ConfirmMenu::ask(menus_, "confirm_leave_shift", [self] {
        if (TheGame* g = self.get()) g->leave_for_menu();
    });
    // Without its question (a broken install, logged) the way out still opens.
    if (!question) {
        leave_for_menu();
        return;
    }
    hold_while_open(question, "confirm");
}

bool TheGame::ask_to_quit() {
    if (!PlayerOptions::get_bool(PlayerOptions::ASK_BEFORE_LEAVING) || shift_ending() || quit_question_.get())
        return false;
    ConfirmMenu* question = ConfirmMenu::ask(menus_, "confirm_quit_game", [] { Game().quit(); });
    if (!question) return false;
    quit_question_ = platform::Weak<platform::Node>(question);
    hold_while_open(question, "confirm");
    return true;
}

void TheGame::leave_for_menu() {
    exit_the_game = true;
    Game().fade_in();
}

bool TheGame::shift_ending() const { return exit_the_game || shift_ended(); }

bool TheGame::shift_paused() const { return pause_ && pause_->held(); }

void TheGame::hold_while_open(platform::Node* popup, const std::string& why) {
    if (!popup || !pause_) return;
    pause_->hold(why);
    // The desk stood still under the popup and saw no keys: one still held as it goes is
    // no fresh press when the desk runs again.
    popup->tree_exited.connect(lifetime(), [this] {
        input.take_held_presses();
        pause_->release();
    });
}

void TheGame::open_pause(const std::string& why) {
    // A shift that is ending has nothing left to hold still.
    if (pause_menu_ || shift_ending() || !menus_) return;
    auto* menu = dynamic_cast<PauseMenu*>(Game().new_menu(menus_, "pause"));
    if (!menu) return;
    pause_menu_ = platform::Weak<platform::Node>(menu);
    hold_while_open(menu, why);
    if (CButton* options = menu->get_options())
        options->clicked.connect(menu->lifetime(), [this] { GameOptionsMenu::open(menus_); });
    if (CButton* leave = menu->get_leave()) leave->clicked.connect(menu->lifetime(), [this] { ask_to_leave(); });
}

// Away from the window the player cannot watch: the shift waits for them.
void TheGame::on_focus_out() {
    if (PlayerOptions::get_bool(PlayerOptions::PAUSE_ON_FOCUS_LOSS)) open_pause("focus");
}

// Under the turn-your-phone screen the desk cannot be watched: the shift waits until the
// window is turned. A replay being watched goes on as it was played.
void TheGame::follow_turn_screen() {
    const bool wanted = TurnPhoneScreen::wanted_for(Game().window_size) && !Game().shift_replay->playing();
    if (!pause_ || wanted == turn_hold_) return;
    turn_hold_ = wanted;
    if (wanted)
        pause_->hold("turn_phone");
    else
        pause_->release();
}

void TheGame::on_faded_in() { Game().jump_to(exit_the_game ? "menu" : "win_or_lose"); }

void TheGame::_process(double delta) {
    // The cover that ends the shift is asked for until it is taken: one asked for while
    // another fade ran (the desk's opening) was ignored, and the desk would stay, dead.
    if (win_the_game || exit_the_game) Game().fade_in();
    if (REPORT_IS_PENDING && report_pending_) report_pending_->rotation += delta;
    // The desk does not act on keys under a popup, but takes them, so one held as the popup
    // closes is no fresh press for it (Esc held to close the report menu opened the pause).
    if (Game().c_menus_opened.empty())
        keys_to_buttons();
    else
        input.take_held_presses();
    const bool listening = Game().c_menus_opened.empty() && !input.is_disabled();
    for (DeskTouch::Act act : touch_.step(program().input(), delta, listening)) act_by_touch(act);
    if (input.key_pressed_once("m")) win_by_key();
    if (clock_ && time_label_) time_label_->set_text(clock_->get_time_string());
    if (camera_name_) {
        ease_in_steps(delta, [this](double step) {
            const double w = GameContext::get_deltaspeed(step, 1.0);
            camera_name_->position = camera_name_->position + (label_camera_name_pos - camera_name_->position) * w;
        });
        camera_name_->modulate.a = platform::move_toward(camera_name_->modulate.a, 1.0, GameContext::get_deltaspeed(delta, 0.5));
    }
    if (!Game().map_settings->get_setting("endless_mode").to_bool() && clock_ && clock_->get_minutes() >= 6)
        win_game();
    flashes_->settle(delta);
    settle_report_busy(delta);
    if (camera_view_ && camera_view_->material) camera_view_->material->set_float("gamma", PlayerOptions::brightness());
}

void TheGame::keys_to_buttons() {
    // Both are read, so a key bound to both counts once; the popup that opens takes the
    // keys held as it opens, so the key that opens the pause does not close it.
    if (input.action_just_pressed("pause") | input.action_just_pressed("close_menu")) open_pause("pause_menu");
    if (input.action_just_pressed("cam_left") && left_) left_->press();
    if (input.action_just_pressed("cam_right") && right_) right_->press();
    if (input.action_just_pressed("report_menu")) ask_for_report_menu();
    // The report button takes no clicks while a report is checked: a click on it is seen here.
    if (REPORT_IS_PENDING && report_button_ && Game().main_input->mouse_pressed_once(0) &&
        report_button_->has_global_point(program().input().mouse_position()))
        tell_report_busy();
}

void TheGame::ask_for_report_menu() {
    if (REPORT_IS_PENDING)
        tell_report_busy();
    else if (report_button_)
        report_button_->press();
}

void TheGame::act_by_touch(DeskTouch::Act act) {
    switch (act) {
        case DeskTouch::Act::NextCamera:
            if (right_) right_->press();
            break;
        case DeskTouch::Act::PreviousCamera:
            if (left_) left_->press();
            break;
        case DeskTouch::Act::ReportMenu: ask_for_report_menu(); break;
    }
}

void TheGame::tell_report_busy() {
    report_busy_left_ = REPORT_BUSY_SHOWN;
    platform::trace::event("report_busy");
}

void TheGame::settle_report_busy(double delta) {
    report_busy_left_ = std::max(0.0, report_busy_left_ - delta);
    if (report_busy_) report_busy_->modulate.a = std::min(1.0, report_busy_left_ / REPORT_BUSY_FADE);
}

void TheGame::_physics_process(double delta) {
    if (Game().map_settings->get_setting("god_mode").to_bool()) return;
    // Once the loss is called the budget is done with: a further tick in the same frame
    // must not drain -999 back to 0 and call the loss again.
    if (LIFE_TIME == LOSS_CALLED) return;
    if (Game().anomaly_system->range_of_anomalies_reached()) {
        add_life_time(-1);
        drained_seconds += delta;
    }
    if (LIFE_TIME <= 0 && LIFE_TIME != LOSS_CALLED) {
        // What the result screen tells the player: how many stood, and how long too many did.
        platform::trace::event("budget_spent",
                               {{"standing", static_cast<int>(Game().anomaly_system->get_active_anomalies().size())},
                                {"drained", static_cast<int>(std::lround(drained_seconds))}});
        lose("budget");
        LIFE_TIME = LOSS_CALLED;
    }
}

void TheGame::switch_camera(int idx) {
    selected_camera += idx;
    if (selected_camera > camera_count - 1) selected_camera = 0;
    if (selected_camera < 0) selected_camera = camera_count - 1;
    update_cameras();
    platform::trace::event("camera_switched", {{"camera", selected_camera}});
    camera_switched.emit(selected_camera);
}

void TheGame::update_cameras() {
    if (auto* overlay = dynamic_cast<platform::CanvasItem*>(malfunction_packed))
        CameraFlashes::show_interference(*overlay,
                                         Game().anomaly_system->MALFUNCTION->malfunction_camera_id == selected_camera);
    update_camera_material();
    if (camera_name_) {
        camera_name_->set_text(Game().location_loader->get_camera_name(selected_camera));
        camera_name_->position.x -= 30;
        camera_name_->modulate.a = 0.0;
    }
    for (auto& [i, cam] : cameras)
        if (cam) cam->hide();
    if (auto it = cameras.find(selected_camera); it != cameras.end() && it->second) it->second->show();
    flashes_->flash_switch();
}

void TheGame::update_camera_material() {
    if (!camera_view_) return;
    auto distortion = Game().anomaly_system->MALFUNCTION->get_material_from_camera(selected_camera);
    camera_view_->material = distortion ? distortion : REGULAR_CAMERA_SHADER;
}

void TheGame::animate_static(bool snd) {
    if (snd) Game().soundplayer().play("blip" + std::to_string(Game().rng.randi_range(1, 4)));
    flashes_->flash_view();
}

void TheGame::add_life_time(double f) {
    LIFE_TIME += static_cast<int>(std::lround(f));
    if (LIFE_TIME > LIFE_TIME_MAX) LIFE_TIME = static_cast<int>(LIFE_TIME_MAX);
    if (LIFE_TIME < 0) LIFE_TIME = 0;
}

void TheGame::win_game() {
    // The player already chose to leave: the main menu comes next, and a gate
    // closed now would stay closed there. A lost shift stays lost.
    if (exit_the_game || lost_) return;
    if (!win_the_game) platform::trace::event("shift_won", {{"time", clock_ ? clock_->get_time_string() : "0:00"}});
    win_the_game = true;
    save_info_in_storage(true);
    Game().fade_in();
    Game().disable_input();
}

void TheGame::win_by_key() {
    // Marked in the trace, so the shift's record knows it for no shift of the player's.
    if (!exit_the_game && !win_the_game) platform::trace::event("win_key");
    win_game();
}

void TheGame::lose_game_by_anomaly(const std::string& event) { lose("event", event); }

void TheGame::lose(const char* cause, const std::string& event) {
    // One end a shift: a script that calls the loss on and on files no second one.
    if (shift_ended()) return;
    lost_ = true;
    if (!event.empty()) platform::trace::event("map_event", {{"script", event}});
    platform::trace::event("shift_lost", {{"time", clock_ ? clock_->get_time_string() : "0:00"}, {"cause", cause}});
    save_info_in_storage(false);
    Game().storage.set(LOSS_CAUSE, cause);
    Game().storage.set(LOSS_EVENT, event);
    Game().disable_input();
    Game().jump_to("win_or_lose");
}

void TheGame::save_info_in_storage(bool win) {
    Game().storage.set("win_game", win);
    Game().storage.set("survive_time", clock_ ? clock_->get_time_string() : "0:00");
    Game().storage.set(LOSS_CAUSE, "");
    Game().storage.set(LOSS_EVENT, "");
}

void TheGame::new_menu(const std::string& m) {
    if (!menus_) return;
    Game().new_menu(menus_, m);
}

void TheGame::report(const std::string& category) {
    if (REPORT_IS_PENDING) return;
    send_report(category);
}

platform::Task TheGame::send_report(std::string category) {
    REPORT_IS_PENDING = true;
    report_cam_id = selected_camera;
    if (report_button_) report_button_->disable();
    if (report_anim_) report_anim_->play("report_start");
    platform::trace::event("report_sent", {{"category", category}, {"camera", report_cam_id}});
    co_await platform::wait(this, Game().anomaly_system->get_report_time());
    end_report(category);
}

platform::Task TheGame::end_report(std::string category) {
    REPORT_IS_PENDING = false;
    report_busy_left_ = 0.0;  // checked now: the line would say otherwise
    if (report_anim_) report_anim_->play("report_end");
    if (report_button_) report_button_->enable();
    auto& system = *Game().anomaly_system;
    const bool found = system.has_anomaly_by_category(category, report_cam_id);
    platform::trace::event("report_result",
                           {{"category", category}, {"camera", report_cam_id}, {"found", found}});
    std::string text;
    if (!found) {
        text = TextParser().get_text("type_not_found") + system.get_category_string(category) +
               TextParser().get_text("type_not_found2");
    } else {
        animate_static();
        text = TextParser().get_text("anomaly_was_fixed");
        system.fix_anomaly_by_category(category, report_cam_id);
    }
    if (no_anomaly_found_) no_anomaly_found_->set_text(text);
    if (!report_anim_) co_return;
    co_await platform::next(report_anim_->animation_finished, this);
    report_anim_->play("anomaly_not_found");
}

void TheGame::_on_malfunction_active(int type, int cam_id) {
    if (type == 1) update_malfunction_system(cam_id);
    if (type == 2) update_other_malfunction(cam_id);
}

void TheGame::_on_malfunction_fix(int cam_id) {
    update_camera_material();
    reset_malfunction_system();
    reset_other_malfunction(cam_id);
}

void TheGame::update_malfunction_system(int) {
    auto overlay = Game().get_packed("malfunction");
    if (!overlay || !camera_view_) return;
    if (auto* ci = dynamic_cast<platform::CanvasItem*>(overlay.get())) ci->hide();
    malfunction_packed = camera_view_->add_child(std::move(overlay));
}

void TheGame::reset_malfunction_system() {
    if (malfunction_packed) malfunction_packed->queue_free();
    malfunction_packed = nullptr;
}

void TheGame::update_other_malfunction(int cam_id) { Game().anomaly_system->MALFUNCTION->shrink_camera(cam_id); }

void TheGame::reset_other_malfunction(int cam_id) { Game().anomaly_system->MALFUNCTION->unshrink_camera(cam_id); }

}  // namespace game
