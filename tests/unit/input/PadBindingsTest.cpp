#include <gtest/gtest.h>

#include "game/core/SaveStore.hpp"
#include "game/input/CInput.hpp"
#include "game/input/CKeybindings.hpp"
#include "platform/core/ConfigFile.hpp"
#include "support/TestProgram.hpp"

using platform::Array;
using platform::Dictionary;
using platform::Variant;

TEST(PadBindings, AnActionFiresOnItsPadButtonOncePerPressLikeAKey) {
    test::TempDir dir;
    test::TestProgram p(dir.str());
    game::CInput& main = *p.game().main_input;
    game::CInput shift_input;
    shift_input.load_default_actions();
    p.pad_down("leftshoulder");
    int reports = 0;
    for (int i = 0; i < 20; ++i) {
        if (main.action_just_pressed("cam_left")) ++reports;
        p.frames();
    }
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(main.action_pressed("cam_left"));
    EXPECT_TRUE(shift_input.action_just_pressed("cam_left"));  // each input sees the press once
    p.pad_up("leftshoulder");
    p.frames();
    EXPECT_FALSE(main.action_pressed("cam_left"));
    p.pad_down("leftshoulder");
    EXPECT_TRUE(main.action_just_pressed("cam_left"));
    p.game().disable_input();  // the gate silences the pad as it does the keys
    p.pad_down("a");
    EXPECT_FALSE(main.action_just_pressed("report_menu"));
    p.game().enable_input();
    EXPECT_FALSE(main.action_just_pressed("report_menu"));  // that press was consumed
}

TEST(PadBindings, FirstRunStoresTheDefaultsAndASaveReachesInputsAndTheFile) {
    test::TempDir dir;
    test::TestProgram p(dir.str());
    auto& pads = p.game().keybinding->pad;
    EXPECT_EQ(pads.load("cam_left"), (Array{"dpleft", "leftshoulder"}));
    EXPECT_EQ(pads.load("report_menu"), (Array{"a"}));
    EXPECT_EQ(pads.load("report_moved"), Array{});  // an action the file gives no button
    game::CInput shift_input;
    shift_input.load_default_actions();
    pads.save("cam_right", Array{"y"});
    p.pad_down("y");
    EXPECT_TRUE(p.game().main_input->action_just_pressed("cam_right"));
    EXPECT_TRUE(shift_input.action_just_pressed("cam_right"));
    platform::ConfigFile saved;
    ASSERT_TRUE(saved.load(dir.file("cgamedata3.cfg")));
    EXPECT_EQ(saved.get_value("game", "pad_bindings").as_dictionary().get("cam_right"), Variant(Array{"y"}));
    pads.reset_all();  // unlike the keys' reset, the running inputs follow at once
    EXPECT_EQ(p.game().main_input->pad_actions.get("cam_right"), Variant(Array{"dpright", "rightshoulder"}));
    EXPECT_EQ(pads.get_button_string("cam_right"), "dpright");
}

// A save from before pads, or with a pad list broken by hand: the keys stay as the player set
// them, every pad list that cannot be used takes its default.
TEST(PadBindings, OlderAndBrokenSavesKeepLoading) {
    struct Case {
        const char* what;
        Variant stored_pads;  // null: the save has none
        Array cam_left;       // expected after the start
        Array report_menu;
    };
    const Case cases[] = {
        {"no pad bindings", Variant(), Array{"dpleft", "leftshoulder"}, Array{"a"}},
        {"not a dictionary", Variant("a"), Array{"dpleft", "leftshoulder"}, Array{"a"}},
        {"an unknown button", Variant(Dictionary{{"cam_left", Array{"guide"}}, {"report_menu", Array{"x"}}}),
         Array{"dpleft", "leftshoulder"}, Array{"x"}},
        {"a list of numbers", Variant(Dictionary{{"cam_left", Array{1}}}), Array{"dpleft", "leftshoulder"},
         Array{"a"}},
        {"the player's choice", Variant(Dictionary{{"cam_left", Array{"back"}}}), Array{"back"}, Array{"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        {
            game::SaveStore s(dir.str());
            s.save_value("game", "keybindings", Dictionary{{"cam_left", Array{"j"}}});
            if (!c.stored_pads.is_null()) s.save_value("game", "pad_bindings", c.stored_pads);
        }
        test::TestProgram p(dir.str());
        auto& kb = *p.game().keybinding;
        EXPECT_EQ(kb.load_kb("cam_left"), (Array{"j"}));
        EXPECT_EQ(kb.pad.load("cam_left"), c.cam_left);
        EXPECT_EQ(kb.pad.load("report_menu"), c.report_menu);
        platform::ConfigFile saved;
        ASSERT_TRUE(saved.load(dir.file("cgamedata3.cfg")));
        EXPECT_EQ(saved.get_value("game", "pad_bindings").as_dictionary().get("cam_left"), Variant(c.cam_left));
    }
}
