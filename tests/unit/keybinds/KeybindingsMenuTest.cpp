#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "game/core/SaveStore.hpp"
#include "game/input/CInput.hpp"
#include "game/input/CKeybindings.hpp"
#include "game/ui/CButton.hpp"
#include "game/ui/CLabel.hpp"
#include "game/ui/CMenu.hpp"
#include "game/ui/KeybindRow.hpp"
#include "game/ui/KeybindingsMenu.hpp"
#include "OptionsFixture.hpp"

namespace {

using platform::Array;
using Save = std::pair<std::string, Array>;

struct Editor : ::testing::Test {
    test::TempDir dir;
    test::OptionsFixture f{dir.str()};
    game::GameContext& g = f.g;
    game::KeybindingsMenu* menu = nullptr;
    std::vector<Save> saves;

    void SetUp() override {
        menu = dynamic_cast<game::KeybindingsMenu*>(g.new_menu(nullptr, "keybindings"));
        ASSERT_NE(menu, nullptr);
        f.p.frames(30);  // opened
        g.keybind_changed.connect(
            [this](std::string action, Array keys) { saves.emplace_back(std::move(action), std::move(keys)); });
    }
    game::KeybindRow* row(const std::string& action) const {
        for (const auto& [name, r] : menu->keybindings)
            if (name == action) return r;
        return nullptr;
    }
    std::string shown(const std::string& action) const { return row(action)->get_key_button()->get_text(); }
    Array stored(const std::string& action) const { return g.keybinding->load_kb(action); }
    // Clicks the row's key button and presses `key` as the next key.
    void bind(const std::string& action, const std::string& key) {
        row(action)->get_key_button()->press();
        f.tap(key);
    }
};

struct Capture {
    const char* action;
    const char* key;
    std::vector<Save> saves;  // every keybind_changed, in order
    const char* shown;        // the row's key button afterwards
};

// The key button's text for a list of keys, as the editor writes it.
std::string joined(const Array& keys) {
    std::string out;
    for (const auto& k : keys) out += (out.empty() ? "" : ", ") + k.as_string();
    return out;
}

}  // namespace

TEST_F(Editor, ListsOneRowPerActionInFileOrderWithTitleAndEveryKey) {
    const std::vector<std::string> actions = g.keybinding->get_keybindings();
    ASSERT_EQ(menu->keybindings.size(), actions.size());
    ASSERT_FALSE(actions.empty());
    std::vector<platform::Node*> tagged = f.p.program().tree().get_nodes_in_group("_kb");
    for (std::size_t i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(actions[i]);
        const auto& [name, r] = menu->keybindings[i];
        EXPECT_EQ(name, actions[i]);
        EXPECT_EQ(r->title_code, actions[i]);
        EXPECT_EQ(r->get_title_label()->get_text(), g.keybinding->get_kb_title(actions[i]));
        EXPECT_EQ(r->get_array_of_keys(), stored(actions[i]));
        EXPECT_EQ(tagged.at(i), r);
        EXPECT_FALSE(r->pointed);
    }
    EXPECT_EQ(shown("cam_left"), "a, left");
    EXPECT_EQ(shown("close_menu"), "escape");
    EXPECT_EQ(row("cam_left")->get_title_label()->get_text(), "Previous camera");
}

TEST_F(Editor, TheNextKeyIsAddedTakenFromItsOwnerAndSavedAtOnce) {
    const Capture cases[] = {
        // Added after the keys the row has: they stay.
        {"cam_left", "q", {{"cam_left", Array{"a", "left", "q"}}}, "a, left, q"},
        // Taken from the other row, which keeps its other key.
        {"cam_left", "d", {{"cam_right", Array{"right"}}, {"cam_left", Array{"a", "left", "d"}}}, "a, left, d"},
        // The row's own key comes off it; the others stay.
        {"cam_left", "a", {{"cam_left", Array{"left"}}, {"cam_left", Array{"left"}}}, "left"},
        {"cam_right", "left", {{"cam_left", Array{"a"}}, {"cam_right", Array{"d", "right", "left"}}}, "d, right, left"},
        // The other row's only key: it is left without one, stored as an empty list.
        {"report_menu", "escape", {{"close_menu", Array{}}, {"report_menu", Array{"r", "space", "escape"}}},
         "r, space, escape"},
        // An action's last key taken off: none is left.
        {"close_menu", "escape", {{"close_menu", Array{}}, {"close_menu", Array{}}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " <- " + c.key);
        menu->reset_keybindings();
        f.p.frames(10);
        saves.clear();
        bind(c.action, c.key);
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(shown(c.action), c.shown);
        EXPECT_FALSE(row(c.action)->pointed);
        std::map<std::string, Array> last;  // each touched action ends with its last save
        for (const auto& [action, keys] : c.saves) last[action] = keys;
        for (const auto& [action, keys] : last) {
            EXPECT_EQ(stored(action), keys) << action;
            EXPECT_EQ(g.main_input->actions.get(action).as_array(), keys) << action;
            EXPECT_EQ(shown(action), joined(keys)) << action;
        }
    }
    // The save file holds the last binding at once.
    test::TestProgram again(dir.str());
    EXPECT_EQ(again.game().keybinding->load_kb("close_menu"), Array{});
    EXPECT_EQ(again.game().keybinding->load_kb("cam_left"), (Array{"a", "left"}));
}

// Rebinding one key of an action, as a player does it: the new key first, then the old
// one off; the action's other key stays all along.
TEST_F(Editor, ReplacingOneKeyKeepsTheOthers) {
    bind("cam_left", "j");
    bind("cam_left", "a");
    EXPECT_EQ(stored("cam_left"), (Array{"left", "j"}));
    EXPECT_EQ(shown("cam_left"), "left, j");
    EXPECT_EQ(g.main_input->actions.get("cam_left").as_array(), (Array{"left", "j"}));
}

TEST_F(Editor, ManyKeysFitTheirButtonInASmallerFont) {
    game::CButton* k1 = row("report_menu")->get_key_button();
    const int full = k1->label->font_size;
    for (const char* key : {"backspace", "escape", "tab"}) bind("report_menu", key);
    EXPECT_EQ(shown("report_menu"), "r, space, backspace, escape, tab");
    EXPECT_LT(k1->label->font_size, full);
    double widest = 0.0;
    for (const auto& line : k1->label->lines()) widest = std::max(widest, line.width);
    EXPECT_LE(widest, k1->size.x);
    EXPECT_LE(k1->label->text_height(k1->label->lines().size()), k1->size.y);
    // Back to few keys, back to the layout's size.
    menu->reset_keybindings();
    EXPECT_EQ(k1->label->font_size, full);
}

TEST_F(Editor, AKeyWrittenInAnotherSpellingIsShownSoAndTakenLikeTheKey) {
    g.keybinding->save_kb("close_menu", Array{"esc"});
    row("close_menu")->_update_keys(stored("close_menu"));
    EXPECT_EQ(shown("close_menu"), "esc");
    saves.clear();
    bind("report_menu", "escape");
    EXPECT_EQ(saves, (std::vector<Save>{{"close_menu", Array{}}, {"report_menu", Array{"r", "space", "escape"}}}));
    EXPECT_EQ(shown("close_menu"), "");
}

TEST_F(Editor, WaitingClosesTheInputGateUntilATenthOfASecondAfterTheKey) {
    game::CButton* k1 = row("report_menu")->get_key_button();
    k1->press();
    EXPECT_TRUE(row("report_menu")->pointed);
    EXPECT_TRUE(g.is_input_disabled());
    f.p.frames(60);  // no key yet: still waiting, still shut
    EXPECT_TRUE(row("report_menu")->pointed);
    EXPECT_TRUE(saves.empty());
    k1->press();  // a second click while waiting changes nothing
    f.frame_with_key_down("m");
    EXPECT_FALSE(row("report_menu")->pointed);
    EXPECT_EQ(shown("report_menu"), "r, space, m");
    f.p.frames(4);
    EXPECT_TRUE(g.is_input_disabled());
    f.p.frames(4);
    EXPECT_FALSE(g.is_input_disabled());
    f.p.key_up("m");
}

TEST_F(Editor, ResetBringsBackTheDefaultsAndTheRunningGameTakesThemAtOnce) {
    bind("cam_left", "q");
    bind("close_menu", "d");
    saves.clear();
    menu->reset_keybindings();
    EXPECT_EQ(saves.size(), g.keybinding->get_keybindings().size());  // one notice per action
    for (const auto& action : g.keybinding->get_keybindings()) {
        SCOPED_TRACE(action);
        const Array defaults = g.keybinding->default_keys.get(action).as_array();
        EXPECT_EQ(stored(action), defaults);
        EXPECT_EQ(shown(action), joined(defaults));
        EXPECT_EQ(g.main_input->actions.get(action).as_array(), defaults);
    }
    EXPECT_EQ(shown("cam_right"), "d, right");
}

TEST_F(Editor, ClosingThePopupWhileARowWaitsSavesNothingAndOpensTheGate) {
    game::KeybindRow* r = row("cam_left");
    r->get_key_button()->press();
    ASSERT_TRUE(g.is_input_disabled());
    g.find_menu_in_node(menu)->close();
    f.p.frames(40);
    ASSERT_TRUE(g.no_menu_opened());
    EXPECT_FALSE(g.is_input_disabled());
    f.tap("q");
    EXPECT_TRUE(saves.empty());
    EXPECT_EQ(stored("cam_left"), (Array{"a", "left"}));
}

TEST_F(Editor, TakingTheCloseKeyLeavesThePopupOpenToThatKey) {
    bind("cam_left", "escape");
    f.p.frames(10);  // the gate is open again
    ASSERT_FALSE(g.is_input_disabled());
    f.tap("escape");
    f.p.frames(30);
    EXPECT_EQ(g.c_menus_opened.size(), 1u);
    // The close button still closes it.
    menu->get_node_as<game::CButton>("panel/closure/close")->press();
    f.p.frames(40);
    EXPECT_TRUE(g.no_menu_opened());
}

TEST_F(Editor, ClosingThePopupRightAfterAKeyWasTakenStillOpensTheGate) {
    row("cam_left")->get_key_button()->press();
    f.frame_with_key_down("q");
    g.find_menu_in_node(menu)->close();
    f.p.frames(40);
    ASSERT_TRUE(g.no_menu_opened());
    EXPECT_FALSE(g.is_input_disabled());
    EXPECT_EQ(stored("cam_left"), (Array{"a", "left", "q"}));
}

TEST_F(Editor, AKeyHeldWhileClickingIsBoundWhenItComesUp) {
    f.p.key_down("j");
    f.p.frames(2);
    row("cam_left")->get_key_button()->press();
    f.p.frames(2);
    EXPECT_TRUE(row("cam_left")->pointed);  // no event yet: the key was already down
    auto& input = f.p.program().input();
    input.begin_frame();
    input.release_key(platform::key_code_from_name("j"));
    f.p.program().step(1.0 / 60.0);
    EXPECT_FALSE(row("cam_left")->pointed);
    EXPECT_EQ(stored("cam_left"), (Array{"a", "left", "j"}));
}

TEST_F(Editor, ThePadButtonIsBoundTakenFromItsOwnerAndResetWithTheKeys) {
    auto& pads = g.keybinding->pad;
    auto pad_shown = [this](const std::string& action) { return row(action)->get_pad_button()->get_text(); };
    EXPECT_EQ(pad_shown("cam_left"), "D-pad ←, LB");
    EXPECT_EQ(pad_shown("report_moved"), "");
    row("report_moved")->get_pad_button()->press();
    EXPECT_TRUE(g.is_input_disabled());
    f.pad_tap("x");
    EXPECT_EQ(pads.load("report_moved"), Array{"x"});
    EXPECT_EQ(pad_shown("report_moved"), "X");
    // "a" leaves the report menu's action, which had it alone; the row keeps its others.
    row("cam_left")->get_pad_button()->press();
    f.pad_tap("a");
    EXPECT_EQ(pads.load("cam_left"), (Array{"dpleft", "leftshoulder", "a"}));
    EXPECT_EQ(pad_shown("cam_left"), "D-pad ←, LB, A");
    EXPECT_EQ(pads.load("report_menu"), Array{});
    EXPECT_EQ(pad_shown("report_menu"), "");
    EXPECT_EQ(g.main_input->pad_actions.get("report_menu").as_array(), Array{});
    EXPECT_TRUE(saves.empty());  // the keys were not touched
    f.p.frames(10);
    // A button the row has comes off it.
    row("cam_left")->get_pad_button()->press();
    f.pad_tap("leftshoulder");
    EXPECT_EQ(pads.load("cam_left"), (Array{"dpleft", "a"}));
    f.p.frames(10);
    EXPECT_FALSE(g.is_input_disabled());
    menu->reset_keybindings();
    EXPECT_EQ(pads.load("cam_left"), (Array{"dpleft", "leftshoulder"}));
    EXPECT_EQ(pad_shown("report_menu"), "A");
    EXPECT_EQ(pad_shown("report_moved"), "");
}

// A player without a pad who clicked a pad button gets out with any key, and a pad player
// who chose a key button with any pad button: nothing is bound either way.
TEST_F(Editor, APressOfTheOtherKindEndsTheWaitBindingNothing) {
    row("cam_left")->get_pad_button()->press();
    f.tap("q");
    EXPECT_FALSE(row("cam_left")->pointed_pad);
    EXPECT_EQ(g.keybinding->pad.load("cam_left"), (Array{"dpleft", "leftshoulder"}));
    EXPECT_EQ(stored("cam_left"), (Array{"a", "left"}));
    row("cam_left")->get_key_button()->press();
    f.pad_tap("b");
    EXPECT_FALSE(row("cam_left")->pointed);
    EXPECT_EQ(stored("cam_left"), (Array{"a", "left"}));
    EXPECT_TRUE(saves.empty());
    f.p.frames(10);
    EXPECT_FALSE(g.is_input_disabled());
}
