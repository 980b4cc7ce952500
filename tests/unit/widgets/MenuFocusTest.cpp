/*
 * Drives the menu focus of a running test game with simulated keys, pad buttons and mouse moves,
 * and checks which control has the focus, which buttons clicked and what the slider and the number
 * field did. The fixture builds the same small screen for each test, and the tap helpers send one
 * whole press, down and up, through the program's frames. One test skips the input and asks
 * MenuFocus::targets and neighbour directly. The expected moves follow from the positions set in
 * SetUp, so moving a control there changes what the cases must say.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/core/GameContext.hpp"
#include "game/input/CInput.hpp"
#include "game/input/CKeybindings.hpp"
#include "game/ui/CButton.hpp"
#include "game/ui/MenuFocus.hpp"
#include "platform/input/InputState.hpp"
#include "platform/nodes/LineEdit.hpp"
#include "platform/nodes/Slider.hpp"
#include "support/TestProgram.hpp"

namespace {

using Move = game::MenuFocus::Move;

// A screen of buttons in a column (ids 0, 1, 2) with a slider beside the middle one (id 3).
struct Menu : ::testing::Test {
    // Declared before the program, which is built from its path and so must be destroyed first.
    test::TempDir dir;
    test::TestProgram p{dir.str()};
    platform::Node2D* screen = nullptr;
    std::vector<game::CButton*> buttons;
    platform::Slider* slider = nullptr;
    // Ids in the order the buttons clicked; a button that clicks twice appears twice.
    std::vector<int> clicks;
    // Bound from p, so it has to stay below it in the member order.
    game::MenuFocus& focus = *p.game().menu_focus;

    void SetUp() override {
        auto s = std::make_unique<platform::Node2D>("screen");
        // Taken before the move below, which leaves s empty; the tree owns the screen from then
        // on.
        screen = s.get();
        p.program().tree().set_current_scene(std::move(s));
        for (int i = 0; i < 3; ++i) {
            auto* b = screen->add(std::make_unique<game::CButton>());
            // The tops are 100, 200 and 300, so the middle button spans y 200 to 260 and the
            // slider, at 210 to 250, shares its centre line of 230.
            b->position = {100, 100.0 + 100 * i};
            b->size = {300, 60};
            b->clicked.connect([this, i] { clicks.push_back(i); });
            buttons.push_back(b);
        }
        slider = screen->add(std::make_unique<platform::Slider>("slider"));
        slider->position = {600, 210};
        slider->size = {300, 40};
        slider->set_value(50);
        p.frames(2);
    }
    // The step between key_down and key_up lets the program see the key held for one frame before
    // it is released.
    void tap(const std::string& key) {
        p.program().input().begin_frame();
        p.key_down(key);
        p.program().step(1.0 / 60.0);
        p.key_up(key);
        p.frames();
    }
    void pad_tap(const std::string& button) {
        p.program().input().begin_frame();
        p.pad_down(button);
        p.program().step(1.0 / 60.0);
        p.pad_up(button);
        p.frames();
    }
};

}  // namespace

TEST_F(Menu, MovesGoToTheNearestControlThatWayAndRoundTheListInLayoutOrder) {
    const std::vector<platform::Control*> list = game::MenuFocus::targets(screen);
    ASSERT_EQ(list.size(), 4u);
    struct Case {
        int from;
        Move move;
        int to;  // -1: none that way
    };
    // Up, Down, Left and Right stop at the edge of the layout, while Next and Previous wrap: 3
    // goes on to 0, and 0 goes back to 3. Right from button 0 reaches the slider although the two
    // are not level.
    const Case cases[] = {
        {0, Move::Down, 1}, {1, Move::Down, 2}, {2, Move::Down, -1}, {2, Move::Up, 1}, {0, Move::Up, -1},
        {1, Move::Right, 3}, {0, Move::Right, 3}, {3, Move::Left, 1}, {1, Move::Left, -1},
        {0, Move::Next, 1}, {3, Move::Next, 0}, {0, Move::Previous, 3}, {2, Move::Previous, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        platform::Control* got = game::MenuFocus::neighbour(list, list[c.from], c.move);
        EXPECT_EQ(got, c.to < 0 ? nullptr : list[c.to]);
    }
    buttons[1]->disable();
    buttons[2]->visible = false;
    EXPECT_EQ(game::MenuFocus::targets(screen).size(), 2u);  // only what can be pressed now
}

TEST_F(Menu, TheFirstPressShowsTheFocusThenKeysMoveAndEnterPresses) {
    EXPECT_EQ(focus.focused(), nullptr);
    EXPECT_FALSE(focus.shown());
    tap("down");
    EXPECT_EQ(focus.focused(), buttons[0]);  // shown, not moved
    EXPECT_TRUE(focus.shown());
    EXPECT_TRUE(buttons[0]->pointed);
    // Down goes from 0 to 1 and Tab from 1 to 2; the next two taps go back to 1 and across to the
    // slider.
    tap("down");
    tap("tab");
    EXPECT_EQ(focus.focused(), buttons[2]);
    EXPECT_FALSE(buttons[0]->pointed);
    tap("up");
    tap("right");
    EXPECT_EQ(focus.focused(), slider);
    tap("left");  // on a slider, left is less
    EXPECT_LT(slider->value(), 50);
    EXPECT_EQ(focus.focused(), slider);
    // The slider is last in the list, so Tab wraps to button 0 and Enter clicks id 0.
    tap("tab");
    tap("enter");
    EXPECT_EQ(clicks, std::vector<int>{0});
}

TEST_F(Menu, ThePressThatPressedAButtonIsUsedUp) {
    // The report action shares its key and pad button with the focus's own press, so one press
    // could set off both.
    p.game().keybinding->save_kb("report_menu", platform::Array{"enter"});
    p.game().keybinding->pad.save("report_menu", platform::Array{"a"});
    game::CInput later;  // polled after the focus, as the desk's input is
    later.load_default_actions();
    tap("down");
    p.program().input().begin_frame();
    p.key_down("enter");
    p.program().step(1.0 / 60.0);
    EXPECT_EQ(clicks, std::vector<int>{0});
    // Enter stays down for all these frames, so a held key must not turn into a fresh press later.
    for (int i = 0; i < 30; ++i) {
        EXPECT_FALSE(later.action_just_pressed("report_menu"));
        p.frames();
    }
    p.key_up("enter");
    p.frames();
    p.program().input().begin_frame();
    p.pad_down("a");
    p.program().step(1.0 / 60.0);
    EXPECT_EQ(clicks, (std::vector<int>{0, 0}));
    EXPECT_FALSE(later.action_just_pressed("report_menu"));
    p.pad_up("a");
    p.frames();
    p.pad_down("a");  // the next press is the player's again
    EXPECT_TRUE(later.action_just_pressed("report_menu"));
}

TEST_F(Menu, TheMouseHidesTheFrameAndTheGateStopsTheFocus) {
    pad_tap("dpdown");
    pad_tap("dpdown");
    EXPECT_EQ(focus.focused(), buttons[1]);
    // This point lies on no control, so the frame is hidden by the mouse moving and not by another
    // control being pointed at.
    p.program().input().set_mouse_position({5, 5});
    p.frames();
    EXPECT_FALSE(focus.shown());
    EXPECT_FALSE(buttons[1]->pointed);
    pad_tap("x");  // shows the focus where it was left
    EXPECT_EQ(focus.focused(), buttons[1]);
    EXPECT_TRUE(focus.shown());
    p.game().disable_input();
    // With the gate open, these two would click button 1 and move on to button 2.
    pad_tap("a");
    pad_tap("dpdown");
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(focus.focused(), buttons[1]);
    p.game().enable_input();
    pad_tap("y");
    EXPECT_EQ(focus.focused(), buttons[0]);
}

TEST_F(Menu, TheDeskKeepsItsKeysAndPad) {
    screen->add_to_group(game::MenuFocus::OWN_KEYS_TAG);
    tap("down");
    pad_tap("a");
    EXPECT_EQ(focus.focused(), nullptr);
    EXPECT_TRUE(clicks.empty());
}

// A number field: left and right step it as typed edits; Enter gives it the keys for typing
// (a pad cannot type), and once it is done with, up and Shift+Tab leave it.
TEST_F(Menu, ANumberFieldStepsTakesTheKeysForTypingAndIsLeftByUpOrTab) {
    auto* edit = screen->add(std::make_unique<platform::LineEdit>("number"));
    edit->position = {100, 400};
    edit->size = {300, 60};
    edit->set_text("7");
    std::vector<std::string> edits;
    edit->text_changed.connect([&](std::string t) { edits.push_back(t); });
    tap("down");
    // The first tap showed the focus on button 0; these three pass buttons 1 and 2 and reach the
    // field below them.
    for (int i = 0; i < 3; ++i) tap("down");
    ASSERT_EQ(focus.focused(), edit);
    // 7 steps up to 8, then down to 7 and 6, with one text_changed for each step.
    tap("right");
    pad_tap("dpleft");
    pad_tap("dpleft");
    EXPECT_EQ(edits, (std::vector<std::string>{"8", "7", "6"}));
    pad_tap("a");
    EXPECT_FALSE(edit->has_focus());
    tap("enter");
    EXPECT_TRUE(edit->has_focus());
    tap("left");  // the caret's, not a step
    EXPECT_EQ(edits.size(), 3u);
    EXPECT_EQ(focus.focused(), edit);
    tap("up");
    EXPECT_FALSE(edit->has_focus());
    EXPECT_EQ(focus.focused(), buttons[2]);
    p.key_down("shift");
    tap("tab");
    p.key_up("shift");
    EXPECT_EQ(focus.focused(), buttons[1]);
}
