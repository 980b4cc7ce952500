/*
 * Checks the key bindings of a running game: defaults on the first run, saving, resetting, loading
 * an older save and putting key names into texts. A saved binding goes to the running CInput
 * objects and to cgamedata3.cfg in the temporary directory. The tests read that file back with
 * ConfigFile, or fill the directory through SaveStore before the program starts.
 */
#include <gtest/gtest.h>

#include "game/core/SaveStore.hpp"
#include "game/input/CInput.hpp"
#include "game/input/CKeybindings.hpp"
#include "support/TestProgram.hpp"

using platform::Array;
using platform::Variant;

TEST(CKeybindings, FirstRunStoresTheDefaults) {
    test::TempDir dir;
    test::TestProgram p(dir.str());
    auto& kb = *p.game().keybinding;
    ASSERT_FALSE(kb.get_keybindings().empty());
    EXPECT_EQ(kb.get_keybindings().front(), "cam_left");
    for (const auto& action : kb.get_keybindings())
        EXPECT_EQ(Variant(kb.load_kb(action)), kb.default_keys.get(action)) << action;
    EXPECT_EQ(kb.get_kb_title("report_malf"), "Camera fault");
}

TEST(CKeybindings, SaveReachesInputsAndTheFileAtOnce) {
    test::TempDir dir;
    test::TestProgram p(dir.str());
    auto& kb = *p.game().keybinding;
    game::CInput shift_input;
    shift_input.load_default_actions();
    kb.save_kb("cam_left", Array{"q"});
    p.key_down("q");
    EXPECT_TRUE(p.game().main_input->action_just_pressed("cam_left"));
    EXPECT_TRUE(shift_input.action_just_pressed("cam_left"));
    platform::ConfigFile saved;
    // Read while the program is still running, so the save cannot have waited for its shutdown.
    ASSERT_TRUE(saved.load(dir.file("cgamedata3.cfg")));
    EXPECT_EQ(saved.get_value("game", "keybindings").as_dictionary().get("cam_left"), Variant(Array{"q"}));
}

TEST(CKeybindings, ResetRestoresDefaultsButRunningInputsKeepTheirKeys) {
    test::TempDir dir;
    test::TestProgram p(dir.str());
    auto& kb = *p.game().keybinding;
    kb.save_kb("cam_left", Array{"q"});
    kb.reset_all();
    EXPECT_EQ(kb.load_kb("cam_left"), (Array{"a", "left"}));
    // From here the stored and the running keys differ: load_kb gives "a" and "left", the input
    // still has "q".
    EXPECT_EQ(p.game().main_input->actions.get("cam_left"), Variant(Array{"q"}));
    kb.save_kb("report_menu", Array{"enter", "m"});
    // The text names the first key of the list alone, and is empty for an empty list.
    EXPECT_EQ(kb.get_keybind_string("report_menu"), "ENTER");
    kb.save_kb("report_menu", Array{});
    EXPECT_EQ(kb.get_keybind_string("report_menu"), "");
}

TEST(CKeybindings, ActionsNewerThanTheSaveGetTheirDefaultKeys) {
    test::TempDir dir;
    {
        // This save knows one action. The block ends the store's life before the program starts on
        // the same directory.
        game::SaveStore s(dir.str());
        s.save_value("game", "keybindings", platform::Dictionary{{"cam_left", Array{"j"}}});
    }
    test::TestProgram p(dir.str());
    auto& kb = *p.game().keybinding;
    EXPECT_EQ(kb.load_kb("cam_left"), (Array{"j"}));  // the player's choice stays
    EXPECT_EQ(kb.load_kb("cam_right"), (Array{"d", "right"}));
}

TEST(CKeybindings, TextsNameTheKeysThePlayerHasBound) {
    test::TempDir dir;
    test::TestProgram p(dir.str());
    auto& kb = *p.game().keybinding;
    kb.save_kb("report_menu", Array{"escape"});
    kb.save_kb("pause", Array{});
    // An action in braces becomes its first key in upper case, so "a", "left" gives "A". An action
    // without keys becomes a dash, and an unknown name or an unclosed brace stays as written.
    const std::pair<const char*, const char*> cases[] = {
        {"with {cam_left} / {cam_right}", "with A / D"},
        {"press {report_menu}.", "press ESCAPE."},
        {"{pause} has no key", "- has no key"},
        {"{not_an_action} and {cam_left", "{not_an_action} and {cam_left"},
        {"no keys at all", "no keys at all"},
    };
    for (const auto& [text, named] : cases) EXPECT_EQ(kb.name_keys_in(text), named) << text;
}
