/*
 * Checks how CInput answers polls for actions, keys and mouse buttons inside a running test
 * program. The tests change keys and buttons in the program's input state, step frames, and ask
 * CInput whether something is held or has just been pressed. An action or key press that was
 * reported is remembered by the instance that reported it, so the order of polls, frames and
 * releases is part of what is tested. Bindings reach the polls through the actions table, which
 * keybind_changed updates.
 */
#include <gtest/gtest.h>

#include "game/input/CInput.hpp"
#include "game/input/CKeybindings.hpp"
#include "support/TestProgram.hpp"

namespace {

struct Input : ::testing::Test {
    test::TempDir dir;
    // Must stay below dir: members are built in this order, so the path exists when the program
    // starts, and the program is destroyed before the directory.
    test::TestProgram p{dir.str()};
    game::CInput& main = *p.game().main_input;
};

}  // namespace

TEST_F(Input, AHeldKeyIsReportedOncePerPress) {
    p.key_down("d");
    int reports = 0;
    // The poll comes before the frame step, so the first pass reports the press and the other 29
    // must stay silent although the key is still down.
    for (int i = 0; i < 30; ++i) {
        if (main.action_just_pressed("cam_right")) ++reports;
        p.frames();
    }
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(main.action_pressed("cam_right"));
    p.key_up("d");
    p.frames();  // an update sees the key up
    p.key_down("d");
    EXPECT_TRUE(main.action_just_pressed("cam_right"));
}

TEST_F(Input, ATapShorterThanAFrameIsOnePress) {
    // Opens the frame by hand so that key down and key up both fall into it. The key is already up
    // at the first poll, and the press must still be reported once.
    p.program().input().begin_frame();
    p.key_down("d");
    p.key_up("d");
    EXPECT_TRUE(main.action_just_pressed("cam_right"));
    EXPECT_FALSE(main.action_just_pressed("cam_right"));
    EXPECT_FALSE(main.action_pressed("cam_right"));  // it is not held
    p.frames();
    EXPECT_FALSE(main.action_just_pressed("cam_right"));
}

TEST_F(Input, APressWhileDisabledIsConsumed) {
    main.disable();
    p.key_down("escape");
    EXPECT_FALSE(main.action_just_pressed("close_menu"));
    main.enable();
    p.frames(3);
    // The key has been down all along, so false here means the press was used up while disabled
    // and not just postponed. A release seen by a frame and a new press count again.
    EXPECT_FALSE(main.action_just_pressed("close_menu"));
    p.key_up("escape");
    p.frames();
    p.key_down("escape");
    EXPECT_TRUE(main.action_just_pressed("close_menu"));
}

TEST_F(Input, EachInstanceAndEachSpellingRecordsItsOwnPress) {
    game::CInput shift_input;
    shift_input.load_default_actions();
    p.key_down("m");
    EXPECT_TRUE(main.key_pressed_once("m"));
    EXPECT_FALSE(main.key_pressed_once("m"));  // second poll in the same frame
    EXPECT_TRUE(main.key_pressed_once("M"));   // recorded under the name the caller gave
    EXPECT_TRUE(shift_input.key_pressed_once("m"));
    // A name that is no key answers false instead of failing.
    EXPECT_FALSE(main.key_pressed_once("no_such_key"));
}

TEST_F(Input, GateAndSwitches) {
    p.key_down("a");
    p.game().disable_input();
    EXPECT_FALSE(main.action_pressed("cam_left"));
    game::CInput free_input;
    free_input.can_disable = false;
    free_input.load_default_actions();
    // The gate is opened and shut again so that it changes while free_input exists; can_disable =
    // false must keep that instance answering.
    p.game().enable_input();
    p.game().disable_input();
    EXPECT_TRUE(free_input.action_pressed("cam_left"));
    EXPECT_TRUE(free_input.action_just_pressed("cam_left"));
    p.game().enable_input();
    // An action with an empty key list and an action that does not exist both poll as not pressed.
    main.actions.set("nothing", platform::Array());
    EXPECT_FALSE(main.action_just_pressed("nothing"));
    EXPECT_FALSE(main.action_pressed("never_heard_of_it"));
}

TEST_F(Input, MousePressedOnceOnlyInTheFrameOfThePress) {
    auto& in = p.program().input();
    in.press_mouse(0);
    EXPECT_TRUE(main.mouse_pressed_once(0));
    EXPECT_TRUE(main.mouse_pressed_once(0));  // not recorded like keys
    // Ends the frame of the press without releasing the button: the press stops being news, while
    // mouse_pressed goes on reporting it as held.
    in.begin_frame();
    p.program().step(1.0 / 60.0);
    EXPECT_FALSE(main.mouse_pressed_once(0));
    EXPECT_TRUE(main.mouse_pressed(0));
    EXPECT_FALSE(main.mouse_pressed(1));
}

TEST_F(Input, RebindingReachesOnlyKnownActions) {
    p.game().keybind_changed.emit("cam_left", platform::Array{"q"});
    p.game().keybind_changed.emit("brand_new", platform::Array{"z"});
    EXPECT_EQ(main.actions.get("cam_left"), platform::Variant(platform::Array{"q"}));
    EXPECT_FALSE(main.actions.has("brand_new"));
}

TEST_F(Input, OtherSpellingsOfAKeyActAsTheKeyInEveryPoll) {
    // written is the name saved in the binding, key the name that is then pressed. With "esc"
    // saved, pressing "escape" must trigger the action, and the text shown is "ESC".
    struct Case {
        const char* written;
        const char* key;
        const char* shown;
    };
    const Case cases[] = {{"esc", "escape", "ESC"}, {"Esc", "escape", "ESC"}, {"return", "enter", "RETURN"},
                          {"escape", "escape", "ESCAPE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        p.game().keybinding->save_kb("close_menu", platform::Array{c.written});
        EXPECT_EQ(p.game().keybinding->get_keybind_string("close_menu"), c.shown);  // as written, upper-cased
        p.key_down(c.key);
        EXPECT_TRUE(main.action_pressed("close_menu"));
        EXPECT_TRUE(main.action_just_pressed("close_menu"));
        EXPECT_FALSE(main.action_just_pressed("close_menu"));
        p.frames(5);
        EXPECT_FALSE(main.action_just_pressed("close_menu"));  // still the same press
        p.key_up(c.key);
        EXPECT_FALSE(main.action_pressed("close_menu"));
        p.frames();  // an update sees the key up
        p.key_down(c.key);
        EXPECT_TRUE(main.action_just_pressed("close_menu"));
        // The key goes up and a frame sees it, so the next spelling starts with nothing held.
        p.key_up(c.key);
        p.frames();
    }
}
