/*
 * Drives the whole game through its screens without a window and checks what a player would meet:
 * shifts, results, popups, the main menu and its options. The fixture starts a program with no
 * first screen, so each of its tests chooses where to begin, and time passes only when a test runs
 * frames. Pointers to nodes belong to the current screen and must not be used after it changes.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/anomaly/CAnomalySystem.hpp"
#include "game/content/LocationLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/core/TextStore.hpp"
#include "game/screens/OptionsMenus.hpp"
#include "game/screens/ResultScreen.hpp"
#include "game/shift/CGameTimer.hpp"
#include "game/shift/MapSettings.hpp"
#include "game/shift/TheGame.hpp"
#include "game/ui/CButton.hpp"
#include "game/ui/CLabel.hpp"
#include "game/ui/CMenu.hpp"
#include "game/ui/CMenuFade.hpp"
#include "platform/nodes/ColorRect.hpp"
#include "platform/os/FileSystem.hpp"
#include "support/TestProgram.hpp"

namespace {

struct Flow : ::testing::Test {
    test::TempDir dir;
    // Built from dir, which therefore has to be declared before it, just as g has to come after
    // it.
    test::TestProgram p{[this] {
        auto o = test::options_for(dir.str());
        o.first_screen = false;
        return o;
    }()};
    game::GameContext& g = p.game();
    int faded = 0;

    // Counts finished fades from the start of the test, so a test interested in one stretch
    // compares with a count taken earlier.
    void SetUp() override { g.faded_in.connect([this] { ++faded; }); }

    // Gives an empty name while there is no current scene, which lets run_until wait through such
    // moments.
    std::string screen() const {
        auto* s = game::program().tree().current_scene();
        return s ? s->name() : "";
    }
    // Runs frames until the current screen is `name` (or a limit).
    bool run_until(const std::string& name, int limit = 2000) {
        for (int i = 0; i < limit && screen() != name; ++i) p.frames();
        return screen() == name;
    }
    // Returns void because ASSERT_TRUE needs it. The location must be set before start_game.
    void start_shift(const std::string& map = "cottage_in_hills") {
        g.location_loader->current_location = map;
        g.location_loader->start_game();
        ASSERT_TRUE(run_until("the_game"));
    }
    game::CButton* button(const std::string& path) {
        return game::program().tree().current_scene()->get_node_as<game::CButton>(path);
    }
};

}  // namespace

TEST_F(Flow, AWinByTheClockReachesTheResultScreenAfterOneFadeAndStaysThere) {
    g.map_settings->change_setting("fast_time", true);
    start_shift();
    auto* shift = dynamic_cast<game::TheGame*>(game::program().tree().current_scene());
    ASSERT_NE(shift, nullptr);
    shift->clock()->_min = 5;  // a minute before the end
    shift->clock()->_csec = 5;
    shift->clock()->_sec = 9;
    // Getting into the shift may have faded too, so those fades are left out of the count.
    const int before = faded;
    ASSERT_TRUE(run_until("win_or_lose", 600));
    EXPECT_EQ(faded - before, 1);
    EXPECT_EQ(g.storage.get("win_game"), platform::Variant(true));
    // It uncovers and then waits for the player, however long.
    p.frames(60 * 20);
    EXPECT_EQ(screen(), "win_or_lose");
    EXPECT_EQ(faded - before, 1);
    EXPECT_EQ(g.fade_alpha(), 0.0);
    EXPECT_FALSE(g._input_disabled);
}

TEST_F(Flow, ResultButtonsWaitForTheAnimationAndTheFirstClickDecides) {
    g.jump_to("win_or_lose");  // no shift ended: an empty record takes the loss path
    p.frames(1);
    ASSERT_EQ(screen(), "win_or_lose");
    EXPECT_EQ(g.storage.get("win_game"), platform::Variant(false));
    EXPECT_EQ(g.storage.get("survive_time"), platform::Variant("0:00"));
    auto* again = button("ui/CAnimator/try");
    auto* menu = button("ui/CAnimator/menu");
    ASSERT_TRUE(again && menu);
    again->press();  // before show_buttons: disabled
    p.frames(30);
    // The press had 30 frames to take effect, and no fade began, so the disabled button ignored
    // it.
    EXPECT_EQ(g._fade_state, 0);
    p.frames(60 * 7);  // 2.5 s of static, then the results at half speed
    EXPECT_FALSE(again->disabled);
    menu->press();
    again->press();  // the first choice stands
    // Still false although the retry button was pressed last: the press on menu had already
    // decided, and the screen that follows is the menu.
    EXPECT_FALSE(dynamic_cast<game::ResultScreen*>(game::program().tree().current_scene())->try_again);
    ASSERT_TRUE(run_until("menu", 200));
}

TEST_F(Flow, PopupsStackAndTheCloseActionClosesTheNewestFirst) {
    start_shift();
    auto* shift = dynamic_cast<game::TheGame*>(game::program().tree().current_scene());
    // The same popup opened twice gives two separate entries, the newest at the end of the list.
    shift->new_menu("report_menu");
    shift->new_menu("report_menu");
    p.frames(30);
    ASSERT_EQ(g.c_menus_opened.size(), 2u);
    game::CMenu* older = g.c_menus_opened[0];
    p.key_down("escape");
    p.frames(2);
    p.key_up("escape");
    p.frames(2);
    // This press must be swallowed by the popup that is still closing. If it passed on to the one
    // below, both would be gone after the 40 frames.
    p.key_down("escape");  // a second press while the newest still closes
    p.frames(40);
    ASSERT_EQ(g.c_menus_opened.size(), 1u);
    EXPECT_EQ(g.c_menus_opened[0], older);
    // The key has to be released first, so that the next key_down counts as a new press and only
    // the disabled input can be what stops it.
    p.key_up("escape");
    p.frames(2);
    g.disable_input();  // the gate silences the close action
    p.key_down("escape");
    p.frames(40);
    EXPECT_EQ(g.c_menus_opened.size(), 1u);
}

TEST_F(Flow, APopupStaysWholeThroughSlowFramesAndItsBackdropGoesSoonAfterIt) {
    start_shift();
    auto* shift = dynamic_cast<game::TheGame*>(game::program().tree().current_scene());
    shift->new_menu("report_menu");
    ASSERT_EQ(g.c_menus_opened.size(), 1u);
    game::CMenu* menu = g.c_menus_opened[0];
    // A weak reference, because the backdrop is destroyed during the test: it then reads as false
    // instead of pointing at freed memory.
    const platform::Weak<game::CMenuFade> backdrop = menu->fade;
    // A stalled window (a drag, a load, a screenshot being written) gives the
    // longest frame the loop counts: once while the popup opens, then while it is open.
    p.frames(1, 0.25);
    p.frames(30);
    EXPECT_EQ(menu->anim_state, 1);
    EXPECT_NEAR(menu->menu->scale.x, 1.0, 0.01) << "the opening overshot and stopped there";
    EXPECT_GE(menu->menu->modulate.a, 0.99);
    ASSERT_TRUE(backdrop);
    // Remembered so that three slow frames, 0.75 s together, can be shown to leave the open
    // popup's backdrop exactly as dark as it was.
    const double darkness = backdrop->modulate.a;
    EXPECT_GT(darkness, 0.85);
    EXPECT_LE(darkness, 1.0);
    p.frames(3, 0.25);
    ASSERT_TRUE(backdrop) << "the open popup lost its backdrop";
    EXPECT_EQ(backdrop->modulate.a, darkness);
    menu->close();
    p.frames(20);
    ASSERT_TRUE(g.no_menu_opened());
    p.frames(5);
    EXPECT_FALSE(backdrop) << "the backdrop outlived its popup";
}

TEST_F(Flow, TheMainMenuPlaysItsMusicFromTheFrameItEnters) {
    g.jump_to("menu");
    // A single frame is enough on purpose: music that started later would fail the count below.
    p.frames(1);
    ASSERT_EQ(screen(), "menu");
    EXPECT_EQ(game::program().tree().get_nodes_in_group("_snd_menu_music").size(), 1u);
    g.jump_to("win_or_lose");  // the music belongs to the menu and ends with it
    p.frames(1);
    EXPECT_TRUE(game::program().tree().get_nodes_in_group("_snd_menu_music").empty());
}

TEST_F(Flow, TheMainMenuTitleKeepsItsSuffixThroughALanguageChange) {
    g.jump_to("menu");
    p.frames(400);  // the opening animation has shown the suffix
    auto* title = game::program().tree().current_scene()->get_node_as<game::CLabel>("CLabel");
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(title->get_text(), game::TextParser().get_text("mm_title") + " 2");
    g.set_language("rus");
    // The expected text is looked up again after each change, so the title has to be in the new
    // language and still end in " 2", which is not part of the translated text.
    EXPECT_EQ(title->get_text(), game::TextParser().get_text("mm_title") + " 2");
    g.set_language("eng");
    EXPECT_EQ(title->get_text(), game::TextParser().get_text("mm_title") + " 2");
}

TEST_F(Flow, TheGameOptionsMarkTheLanguageInUse) {
    g.jump_to("menu");
    p.frames(1);
    auto* options = dynamic_cast<game::GameOptionsMenu*>(g.new_menu(game::program().tree().current_scene(), "options_game"));
    ASSERT_NE(options, nullptr);
    // Joins the names of all marked buttons, so two marks at once or none at all fail the
    // comparison as well as a wrong one.
    auto marked = [&] {
        std::string out;
        for (game::CButton* b : options->get_language_buttons())
            if (b->mark && b->mark->visible) out += b->name();
        return out;
    };
    EXPECT_EQ(marked(), "eng");
    g.set_language("rus");
    EXPECT_EQ(marked(), "rus");
}

TEST(MainMenu, ASecondGameOnTheSaveTellsThePlayerThatNothingIsSaved) {
    for (bool another_game : {false, true}) {
        SCOPED_TRACE(another_game ? "a second game" : "the only game");
        test::TempDir dir;
        std::optional<platform::fs::FileLock> first_game;
        // Takes the lock before the program starts, as a game already running would have done.
        // Being declared outside the if and before the program, it is held until the program has
        // gone.
        if (another_game) first_game.emplace(dir.file("cgamedata3.cfg.lock"));
        test::TestProgram p(dir.str());
        p.game().jump_to("menu");
        p.frames(2);
        auto* notice = game::program().tree().current_scene()->get_node_as<game::CLabel>("not_saving");
        // The label exists in both cases; what differs is whether it can be seen.
        ASSERT_NE(notice, nullptr);
        if (!another_game) {
            EXPECT_FALSE(notice->is_visible_in_tree());
            continue;
        }
        EXPECT_TRUE(notice->is_visible_in_tree());
        EXPECT_EQ(notice->get_text(), game::TextParser().get_text("mm_not_saving"));
    }
}
