#pragma once
// TheGame: the screen of a shift — the surveillance desk. It shows one camera
// of the map at a time with a HUD, owns the shift clock and the anomaly tick,
// keeps the hidden life budget (it drains while too many anomalies stand
// unreported) and ends the shift: won at six clock minutes, lost when the
// budget is empty or a map script's deadly event calls for it.

#include <map>
#include <memory>
#include <string>

#include "game/input/CInput.hpp"
#include "game/shift/DeskTouch.hpp"
#include "platform/core/Signal.hpp"
#include "platform/scene/Node2D.hpp"
#include "platform/scene/Task.hpp"

namespace platform {
class AnimationPlayer;
class Material;
class Viewport;
class ViewportDisplay;
}  // namespace platform

namespace game {

class CAnimator;
class CameraFlashes;
class CButton;
class CGameTimer;
class CLabel;
class CStatic;
class ShiftPause;

class TheGame : public platform::Node2D {
public:
    static inline const platform::Vector2 label_camera_name_pos{33, 34};
    /// The layout's group of everything drawn over the camera picture, and in it the label
    /// that shows the name of the camera shown.
    static constexpr const char* HUD = "hud";
    static constexpr const char* CAMERA_NAME_LABEL = "hud/CAnimator/camera_name";
    /// Keys of the result record (Game().storage) beside "win_game" and "survive_time": why a
    /// lost shift was lost, "budget" or "event" ("" for a won one), and for "event" the key of
    /// the map script whose event it was (its title is the text "event_<map>_<script>").
    static constexpr const char* LOSS_CAUSE = "loss_cause";
    static constexpr const char* LOSS_EVENT = "loss_event";

    TheGame();
    ~TheGame() override;
    const char* class_name() const override { return "TheGame"; }

    /// -1, 0 or +1: the previous, the same or the next camera, with wrap-around.
    void switch_camera(int idx);
    void update_cameras();
    void update_camera_material();
    /// A static flash over the camera view, with one of the "blip" sounds when snd.
    void animate_static(bool snd = true);
    /// Whether the desk is built (its layout's parts found), so the map's scripts may act on it.
    bool desk_ready() const { return flashes_ != nullptr; }
    void add_life_time(double f);
    void win_game();
    /// A map script's deadly event ends the shift; event names the script (for the trace).
    void lose_game_by_anomaly(const std::string& event = "");
    void save_info_in_storage(bool win_game);
    /// Won or lost: the shift has ended once and for all, whatever calls for an end later.
    bool shift_ended() const { return win_the_game || lost_; }
    /// Opens a popup menu into the `menus` node.
    void new_menu(const std::string& m);
    /// Opens the pause popup (unless it is open or the shift is ending); why names it in the trace.
    void open_pause(const std::string& why);
    /// Stands the shift still while popup is in the tree.
    void hold_while_open(platform::Node* popup, const std::string& why);
    /// Whether the shift stands still (or will from the end of this frame).
    bool shift_paused() const;
    /// The window's close button: asks "Quit the game?" with the shift held, when the player
    /// wants questions and the shift is not ending; false when nothing was asked (the option
    /// off, the shift ending, the question already open), and the caller quits at once.
    bool ask_to_quit();
    /// Sends a report of category from the camera shown now.
    void report(const std::string& category);
    /// Resolves the pending report (called when its time is over).
    platform::Task end_report(std::string category);

    void _on_malfunction_active(int type, int cam_id);
    void _on_malfunction_fix(int cam_id);
    void update_malfunction_system(int cam_id);
    void reset_malfunction_system();
    void update_other_malfunction(int cam_id);
    void reset_other_malfunction(int cam_id);

    void _process(double delta) override;
    void _physics_process(double delta) override;

    double LIFE_TIME_MAX = 0.0;
    int LIFE_TIME = 0;
    /// Seconds of the shift the budget drained, all stretches together.
    double drained_seconds = 0.0;
    bool REPORT_IS_PENDING = false;
    int report_cam_id = 0;
    CInput input;
    int selected_camera = 0;
    int camera_count = 1;
    std::map<int, platform::Node2D*> cameras;
    platform::Node2D* the_map = nullptr;
    bool exit_the_game = false;
    bool win_the_game = false;
    platform::Node* malfunction_packed = nullptr;
    std::shared_ptr<platform::Material> REGULAR_CAMERA_SHADER;

    platform::Signal<int> camera_switched;

    /// The clock (for dumps and tests); null before the layout gives one.
    CGameTimer* clock() const { return clock_; }

protected:
    void _enter_tree() override;

private:
    platform::Task enter_sequence();
    platform::Task send_report(std::string category);
    void find_layout_parts();
    void on_button(const std::string& text_key);
    /// The Menu button and the pause popup's way out: asks first when the player wants that.
    void ask_to_leave();
    void leave_for_menu();
    /// Whether the shift is won, lost or being left: nothing is left to hold still.
    bool shift_ending() const;
    void on_focus_out();
    /// Holds the shift while the window asks to be turned, lets it go once it is.
    void follow_turn_screen();
    void on_faded_in();
    /// The loss routine; cause names it in the trace ("budget" or "event"), event the
    /// script whose event it was.
    void lose(const char* cause, const std::string& event = "");
    void keys_to_buttons();
    /// What the fingers asked for: the camera buttons, or the report menu.
    void act_by_touch(DeskTouch::Act act);
    /// The report menu, as its key or a long press asks: the busy line while a report is checked.
    void ask_for_report_menu();
    /// Report asked for while one is being checked: the desk says so for a moment.
    void tell_report_busy();
    void settle_report_busy(double delta);
    /// The hidden test key: a win at once, kept in no record.
    void win_by_key();

    platform::ViewportDisplay* camera_view_ = nullptr;
    platform::Viewport* camera_viewport_ = nullptr;
    CGameTimer* clock_ = nullptr;
    platform::AnimationPlayer* report_anim_ = nullptr;
    platform::Node* menus_ = nullptr;
    CAnimator* hud_animator_ = nullptr;
    CButton* left_ = nullptr;
    CButton* right_ = nullptr;
    CButton* back_ = nullptr;
    CButton* pause_button_ = nullptr;
    std::unique_ptr<ShiftPause> pause_;
    bool turn_hold_ = false;  // pause_ is held for the turn-your-phone screen
    DeskTouch touch_;
    std::unique_ptr<CameraFlashes> flashes_;
    platform::Weak<platform::Node> pause_menu_;
    platform::Weak<platform::Node> quit_question_;
    CButton* report_button_ = nullptr;
    platform::Node2D* report_pending_ = nullptr;
    CLabel* no_anomaly_found_ = nullptr;
    CLabel* report_busy_ = nullptr;
    double report_busy_left_ = 0.0;  // seconds the busy line has yet to show
    bool lost_ = false;
    CLabel* camera_name_ = nullptr;
    CLabel* time_label_ = nullptr;
};

}  // namespace game
