// The comfort of the desk on the shipped map russian_town: the shift standing
// still under the pause popup, the questions before leaving, the options as
// stored, captions and the strength of the flashes.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "ShiftHarness.hpp"
#include "game/audio/CSound.hpp"
#include "game/core/PlayerOptions.hpp"
#include "game/core/Program.hpp"
#include "game/core/SaveStore.hpp"
#include "game/core/TextStore.hpp"
#include "game/input/CKeybindings.hpp"
#include "game/shift/CGameTimer.hpp"
#include "game/shift/CaptionBar.hpp"
#include "game/shift/FirstNight.hpp"
#include "game/shift/WarningSigns.hpp"
#include "game/ui/CButton.hpp"
#include "game/ui/CLabel.hpp"
#include "game/ui/ConfirmMenu.hpp"
#include "game/ui/OptionRow.hpp"
#include "platform/nodes/AudioStreamPlayer.hpp"
#include "platform/nodes/Label.hpp"
#include "platform/scene/Control.hpp"
#include "platform/scene/Timer.hpp"

namespace {

using game::PlayerOptions;

// Each test builds its own Desk, so every case starts from a fresh shift. With
// `max_anomalies_active` at 1, a single activated anomaly already reaches the maximum, and that is
// what makes the life budget drain.
struct Desk {
    test::Shift shift{"russian_town", {{"max_anomalies_active", 1}}, true, WATCHPOST_DATA_ROOT};
    game::TheGame& screen() { return shift.screen(); }
    // The cast gives null when the node at the path is not a CButton. The tests press the result
    // directly, so a path handed in here has to name a button that exists on the desk.
    game::CButton* button(const std::string& path) { return dynamic_cast<game::CButton*>(screen().get_node(path)); }
    // Collects only sounds playing at the moment of the call, from the whole tree and not just one
    // camera. The list holds borrowed pointers into the scene, so it is asked for anew at each
    // check instead of being kept.
    std::vector<game::CSound*> camera_sounds() {
        std::vector<game::CSound*> out;
        for (platform::Node* n : shift.tree().get_nodes_in_group("_sound"))
            if (auto* s = dynamic_cast<game::CSound*>(n); s && s->is_playing()) out.push_back(s);
        return out;
    }
};

}  // namespace

TEST(Pause, TheClockTheBudgetTheTickAndTheCameraSoundsStandStillUntilTheShiftGoesOn) {
    Desk d;
    d.shift.activate("cam2/40_sign");
    d.shift.seconds(3.0);
    // Without a sound playing before the pause, the loops over `camera_sounds()` further down
    // would have nothing to compare.
    ASSERT_FALSE(d.camera_sounds().empty());
    auto* tick = dynamic_cast<platform::Timer*>(d.screen().get_node("anomaly_tick"));
    ASSERT_NE(tick, nullptr);
    d.button("hud/CAnimator/pause")->press();
    d.shift.frames();
    // The reference values are taken one frame after the press, once the popup has had its frame
    // to stop the shift. Taken earlier, they could differ by a tick that still belongs to the
    // running shift.
    const std::string clock = d.screen().clock()->get_time_string();
    const int budget = d.screen().LIFE_TIME;
    const double tick_left = tick->time_left();
    // Thirty seconds are about 1800 frames. At one life point a tick, a budget that went on
    // draining would be far below the stored value.
    d.shift.seconds(30.0);
    EXPECT_TRUE(d.screen().shift_paused());
    EXPECT_EQ(d.screen().clock()->get_time_string(), clock);
    EXPECT_EQ(d.screen().LIFE_TIME, budget);
    // Exact equality is meant: a timer standing still keeps the very same remaining time, so no
    // tolerance is needed.
    EXPECT_EQ(tick->time_left(), tick_left);
    for (game::CSound* s : d.camera_sounds()) EXPECT_TRUE(s->stream_paused());
    // The single entry is the test's own activation of `cam2/40_sign`; the pause brought no second
    // one.
    EXPECT_EQ(d.shift.trace("anomaly_activated").size(), 1u);

    d.shift.program().key_down("escape");  // the close action goes on, as the pause popup's Go on does
    d.shift.frames();
    d.shift.program().key_up("escape");
    // Leaves the popup time to close before the shift is expected to run again.
    d.shift.seconds(1.0);
    EXPECT_FALSE(d.screen().shift_paused());
    for (game::CSound* s : d.camera_sounds()) EXPECT_FALSE(s->stream_paused());
    // Two more seconds of running shift, enough for the clock's text to change and, with the one
    // allowed anomaly still active, for the budget to fall below the stored value.
    d.shift.seconds(2.0);
    EXPECT_NE(d.screen().clock()->get_time_string(), clock);
    EXPECT_LT(d.screen().LIFE_TIME, budget);
}

TEST(Pause, TheLostFocusPausesOnlyWithItsOption) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        Desk d;
        PlayerOptions::set(PlayerOptions::PAUSE_ON_FOCUS_LOSS, on);
        // Focus goes and comes back with one frame between, so the pause has to outlast the return
        // of the focus. The trace then tells that the pause popup itself opened, once with the
        // option and not at all without it.
        game::program().window_focus_changed(false);
        d.shift.frames();
        game::program().window_focus_changed(true);
        d.shift.seconds(1.0);
        EXPECT_EQ(d.screen().shift_paused(), on) << "the shift waits for the player, not for the focus";
        EXPECT_EQ(d.shift.trace("popup_opened name=pause").size(), on ? 1u : 0u);
    }
}

TEST(Confirmation, TheMenuButtonAsksWhileTheShiftStandsStillUnlessThePlayerTurnedItOff) {
    // One row is one way through the menu button: whether the option asks, what is answered, and
    // whether the desk is left. `answer` is null exactly where no question is expected, so it is
    // read only when one came up.
    struct Case {
        bool ask;
        const char* answer;  // the button pressed on the question, if any
        bool leaves;
    };
    for (const Case c : {Case{true, "panel/closure/no", false}, Case{true, "panel/closure/yes", true},
                         Case{false, nullptr, true}}) {
        SCOPED_TRACE(std::string(c.ask ? "asking, " : "not asking, ") + (c.answer ? c.answer : "-"));
        Desk d;
        PlayerOptions::set(PlayerOptions::ASK_BEFORE_LEAVING, c.ask);
        d.shift.seconds(1.0);  // the desk uncovered
        d.button("hud/CAnimator/back_to_menu")->press();
        d.shift.frames();
        ASSERT_TRUE(d.shift.on_desk());
        // A missing node casts to null as well, so the comparison with `c.ask` covers both
        // directions: the question is there when asked for and absent otherwise.
        auto* question = dynamic_cast<game::ConfirmMenu*>(d.screen().get_node("menus/confirm"));
        ASSERT_EQ(question != nullptr, c.ask);
        if (question) {
            d.shift.frames();
            EXPECT_TRUE(d.screen().shift_paused());
            dynamic_cast<game::CButton*>(question->get_node(c.answer))->press();
        }
        // Waits up to 180 frames, three seconds at 60 a second, and stops as soon as the desk is
        // gone. After "no" all 180 frames run, which shows that the shift really stays.
        for (int i = 0; i < 180 && d.shift.on_desk(); ++i) d.shift.frames();
        EXPECT_EQ(!d.shift.on_desk(), c.leaves);
        if (!c.leaves) {
            EXPECT_FALSE(d.screen().shift_paused());
        }
    }
}

TEST(PlayerOptions, StoredValuesHoldAndAnUnusableOneGivesWayToTheDefault) {
    test::TempDir dir;
    {
        // The stream is a temporary, closed at the end of this statement. The file is therefore
        // complete on disk before TestProgram starts and reads it.
        std::ofstream(dir.file(game::SaveStore::FILE_NAME))
            << "[options]\ncaptions=true\nflashes=\"dim\"\nbrightness=1.25\nwarning_signs=7\n";
    }
    test::TestProgram p(dir.str());
    EXPECT_TRUE(PlayerOptions::get_bool(PlayerOptions::CAPTIONS));
    // "dim" is none of the choices full, soft and off, so the default, full, holds.
    EXPECT_EQ(PlayerOptions::flashes(), PlayerOptions::Flashes::Full);
    EXPECT_DOUBLE_EQ(PlayerOptions::brightness(), 1.25);
    // 7 is not a boolean, so it does not count as switched on; the default, false, comes back.
    EXPECT_FALSE(PlayerOptions::get_bool(PlayerOptions::WARNING_SIGNS));
    EXPECT_TRUE(PlayerOptions::get_bool(PlayerOptions::ASK_BEFORE_LEAVING)) << "absent: the default";
    EXPECT_TRUE(PlayerOptions::get_bool(PlayerOptions::PAUSE_ON_FOCUS_LOSS));

    // The options menu's row steps through the choices and stores each at once.
    game::Game().new_menu(&game::Game(), "options_comfort");
    p.frames();
    auto* row = dynamic_cast<game::OptionRow*>(game::Game().find_child("flashes"));
    ASSERT_NE(row, nullptr);
    // The row starts at full, because "dim" was refused, and the third press wraps round to full
    // again.
    for (const char* expected : {"soft", "off", "full"}) {
        row->get_button()->press();
        // Two separate checks: the first reads what was saved, the second what the running game
        // uses.
        EXPECT_EQ(game::GameSaver().get_value("options", "flashes"), platform::Variant(expected));
        EXPECT_EQ(PlayerOptions::get(PlayerOptions::FLASHES), platform::Variant(expected)) << "in force at once";
    }
}

TEST(Captions, NameASoundOnlyWhileItPlaysOnTheCameraShownAndOnlyWithTheOption) {
    Desk d;
    auto* bar = dynamic_cast<game::CaptionBar*>(d.screen().get_node("hud/caption"));
    ASSERT_NE(bar, nullptr);
    d.shift.show_camera(0);
    // The knock is activated while camera 0 is shown, so switching to camera 3 is what makes it
    // heard. Activated on the shown camera, it would test another path.
    d.shift.activate("cam3/60_knock");
    d.shift.show_camera(3);
    d.shift.frames();
    EXPECT_EQ(bar->shown(), "") << "the option is off";

    PlayerOptions::set(PlayerOptions::CAPTIONS, true);
    d.shift.frames();
    // Captions of sounds playing together are joined by two spaces, with the camera's own crickets
    // before the knock.
    EXPECT_EQ(bar->shown(), "[crickets]  [knocking on the door]");
    EXPECT_EQ(bar->modulate.a, 1.0);
    // The knock plays once after the switch; its caption goes with it.
    for (int i = 0; i < 600 && bar->shown() != "[crickets]"; ++i) d.shift.frames();
    EXPECT_EQ(bar->shown(), "[crickets]");
    d.shift.show_camera(2);
    d.shift.frames();
    EXPECT_EQ(bar->shown(), "[wind]") << "the knock's camera is not shown";

    // russian_town puts its captions at the top, on a backing as wide as the text.
    EXPECT_EQ(bar->position, bar->top_offset);
    // y grows downward, so a negative offset lifts the bar.
    EXPECT_LT(bar->top_offset.y, 0.0);
    auto* backing = bar->get_node_as<platform::Control>("backing");
    auto* text = bar->get_node_as<platform::Label>("text");
    ASSERT_TRUE(backing && text);
    EXPECT_DOUBLE_EQ(backing->size.x, text->get_minimum_size().x + 2 * game::CaptionBar::PADDING);
    // Position plus half the width is the backing's centre; it must stay put however wide the text
    // makes the backing.
    EXPECT_DOUBLE_EQ(backing->position.x + backing->size.x / 2, 960.0) << "centred on the layout's band";
}

TEST(Flashes, TheSwitchStaticAtFullAtAThirdOrAFadeInItsPlace) {
    // The two alphas belong to two different nodes: the static picture and the fade that replaces
    // it. In each row one of them is zero, so the two effects never show together.
    struct Case {
        const char* option;
        double static_alpha;
        double fade_alpha;
    };
    for (const Case c : {Case{"full", 1.0, 0.0}, Case{"soft", 1.0 / 3.0, 0.0}, Case{"off", 0.0, 1.0}}) {
        SCOPED_TRACE(c.option);
        Desk d;
        PlayerOptions::set(PlayerOptions::FLASHES, c.option);
        d.shift.seconds(1.0);
        d.screen().switch_camera(+1);
        // Read straight after the switch with no frame between, while both alphas still have their
        // starting strength.
        auto* flash = dynamic_cast<platform::CanvasItem*>(d.screen().get_node("static_cam"));
        auto* fade = dynamic_cast<platform::CanvasItem*>(d.screen().get_node("flash_fade"));
        ASSERT_TRUE(flash && fade);
        EXPECT_DOUBLE_EQ(flash->self_modulate.a, c.static_alpha);
        EXPECT_DOUBLE_EQ(fade->modulate.a, c.fade_alpha);
        d.shift.seconds(1.0);
        EXPECT_EQ(flash->self_modulate.a + fade->modulate.a, 0.0) << "gone within a second";
    }
}

TEST(WarningSigns, BelowAThirdOfTheBudgetTheRecMarkBlinksAndTheHumPlaysOnlyWithTheOption) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        Desk d;
        PlayerOptions::set(PlayerOptions::WARNING_SIGNS, on);
        auto* signs = dynamic_cast<game::WarningSigns*>(d.screen().get_node("warning_signs"));
        auto* hum = dynamic_cast<platform::AudioStreamPlayer*>(d.screen().get_node("warning_signs/hum"));
        auto* rec = dynamic_cast<platform::CanvasItem*>(d.screen().get_node("hud/CAnimator/rec"));
        ASSERT_TRUE(signs && hum && rec);
        d.shift.frames();
        EXPECT_FALSE(signs->showing()) << "a full budget";
        // Just under the threshold: a maximum of 14400, for instance, gives 4800 - 1 = 4799.
        d.screen().LIFE_TIME = static_cast<int>(d.screen().LIFE_TIME_MAX / 3.0) - 1;
        // Gathers the distinct alphas over 60 frames. Two values mean a hard on-and-off blink, a
        // smooth fade would leave many, and a steady mark leaves one.
        std::set<double> rec_alphas;
        for (int i = 0; i < 60; ++i) {
            d.shift.frames();
            rec_alphas.insert(rec->modulate.a);
        }
        EXPECT_EQ(signs->showing(), on);
        EXPECT_EQ(hum->is_playing(), on);
        EXPECT_EQ(hum->bus(), "Ambient");
        EXPECT_EQ(rec_alphas.size(), on ? 2u : 1u) << "the REC mark blinks only with the signs";

        // Adding the whole maximum lifts the budget over the third whatever is left of it.
        d.screen().add_life_time(d.screen().LIFE_TIME_MAX);  // a fix brings the budget back
        d.shift.frames();
        EXPECT_FALSE(signs->showing());
        EXPECT_FALSE(hum->is_playing());
        EXPECT_EQ(rec->modulate.a, 1.0);
    }
}

TEST(FirstNight, ThreeHintsEachAtItsMomentEachHoldingTheShiftStillAndOnlyOnce) {
    // Nothing comes up by itself: the test brings the first anomaly.
    test::Shift shift("russian_town",
                      {{"max_anomalies_active", 1}, {"anomaly_chance_to_show", 0}, {"anomaly_delay", test::NO_MALFUNCTIONS}},
                      false, WATCHPOST_DATA_ROOT);
    // Arming and rebinding come before `start()`, as the shift takes up the armed state when it
    // starts; that is why this shift is built without starting by itself.
    game::FirstNight::arm();
    shift.game().keybinding->save_kb("cam_left", platform::Array{"q"});
    shift.start();
    auto hint_text = [&] {
        auto* text = dynamic_cast<game::CLabel*>(shift.screen().get_node("menus/hint/panel/text"));
        return text ? text->get_text() : "(no hint)";
    };
    // Pressing ok needs a hint on screen, so each call also proves that one is there and that it
    // holds the shift. The second afterwards lets it close and a following hint open.
    auto dismiss = [&] {
        auto* ok = dynamic_cast<game::CButton*>(shift.screen().get_node("menus/hint/panel/closure/ok"));
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(shift.screen().shift_paused());
        ok->press();
        shift.seconds(1.0);
    };
    EXPECT_FALSE(game::FirstNight::armed()) << "this shift shows them; the next does not";
    shift.seconds(2.0);
    EXPECT_TRUE(shift.trace("first_night_hint").empty()) << "the desk is seen first";
    shift.seconds(1.0);
    EXPECT_EQ(shift.trace("first_night_hint"), std::vector<std::string>{"first_night_hint hint=hint_cameras"});
    // The left key must be the Q bound above, and no-break spaces hold the pair together on one
    // line.
    EXPECT_NE(hint_text().find("Q\u00a0/\u00a0D"), std::string::npos) << "the keys as bound: " << hint_text();
    dismiss();
    EXPECT_FALSE(shift.screen().shift_paused());
    shift.seconds(1.0);
    EXPECT_EQ(shift.trace("first_night_hint").size(), 1u) << "nothing has come up yet";
    shift.activate("cam2/40_sign");  // the first anomaly, and with one allowed the budget drains
    shift.frames(2);
    EXPECT_NE(hint_text().find(" R "), std::string::npos) << "the report key: " << hint_text();
    dismiss();  // the budget's hint follows at once: one allowed and one standing
    dismiss();
    EXPECT_FALSE(shift.screen().shift_paused());
    // The full list fixes the order as well as the number: cameras, report, budget, each once.
    EXPECT_EQ(shift.trace("first_night_hint"),
              (std::vector<std::string>{"first_night_hint hint=hint_cameras", "first_night_hint hint=hint_report",
                                        "first_night_hint hint=hint_budget"}));
}

TEST(FirstNight, OnAPhoneTheHintsNameTheButtonsAlone) {
    test::TempDir dir;
    test::TestProgram p(dir.str());
    // Set before any text is asked for, since `hint_text` picks the touch wording by this flag.
    p.game().ANDROID = true;
    const auto& text = game::TextParser();
    EXPECT_EQ(game::FirstNight::hint_text("hint_cameras"), text.get_text("hint_cameras_touch"));
    EXPECT_EQ(game::FirstNight::hint_text("hint_report"), text.get_text("hint_report_touch"));
    EXPECT_EQ(game::FirstNight::hint_text("hint_budget"), text.get_text("hint_budget")) << "it names no key";
}
