/*
 * Drives a game context frame by frame inside a test program with its own temporary user folder.
 * The fade tests count frames and read the fade state directly, while the others watch signals,
 * saved values and return values. Requests take effect on the context at once, but a fade moves on
 * only when frames() runs.
 */
#include <gtest/gtest.h>

#include "game/core/GameContext.hpp"
#include "game/core/SaveStore.hpp"
#include "game/core/TextStore.hpp"
#include "support/TestProgram.hpp"

namespace {

// Members are built in the order they stand: the folder must exist before the program that uses
// it, and the program before the reference into it.
struct Fade : ::testing::Test {
    test::TempDir dir;
    test::TestProgram p{dir.str()};
    game::GameContext& g = p.game();
    int faded = 0;
    void SetUp() override { g.faded_in.connect([this] { ++faded; }); }
};

}  // namespace

TEST_F(Fade, CoverTakesAFullFadeAndEndsExactlyBlack) {
    g.fade_in();
    int frames = 0;
    while (faded == 0 && frames < 200) {
        p.frames();
        ++frames;
    }
    EXPECT_EQ(frames, 34);  // ceil(60 / 1.8)
    EXPECT_EQ(g.fade_alpha(), 1.0);
    EXPECT_EQ(g._fade_state, 0);
    g.fade_out();
    p.frames(34);
    EXPECT_EQ(g.fade_alpha(), 0.0);
    EXPECT_EQ(g._fade_state, 0);
}

TEST_F(Fade, RequestsDuringAFadeAreIgnoredNotQueued) {
    g.fade_out();
    p.frames(5);
    g.fade_in();  // ignored: uncovering runs on
    EXPECT_EQ(g._fade_state, -2);
    // With the 5 before, 45 frames have run, more than the 34 of a full fade; a queued fade_in
    // would have started by now and left the alpha above 0.
    p.frames(40);
    EXPECT_EQ(faded, 0);
    EXPECT_EQ(g.fade_alpha(), 0.0);
}

TEST_F(Fade, ListenersOfFadedInCannotStartAFadeButLaterCallersCan) {
    g.faded_in.connect([this] { g.fade_out(); });
    g.fade_in();
    p.frames(34);
    EXPECT_EQ(faded, 1);
    EXPECT_EQ(g._fade_state, 0);  // the listener's fade_out was ignored
    g.fade_out();                 // later in the same frame: accepted
    EXPECT_EQ(g._fade_state, -1);
}

TEST_F(Fade, CoveringAnAlreadyBlackScreenCompletesInTheNextStep) {
    g.fade_in();
    p.frames(34);
    ASSERT_EQ(faded, 1);
    g.fade_in();
    // The alpha is already 1, so a single frame is enough for faded_in to fire again, where a
    // cover from clear takes 34.
    p.frames(1);
    EXPECT_EQ(faded, 2);
}

TEST(GameContext, InputGateSignalsOnlyChanges) {
    test::TempDir dir;
    test::TestProgram p(dir.str());
    std::vector<bool> seen;
    p.game().input_change.connect([&](bool s) { seen.push_back(s); });
    p.game().enable_input();
    p.game().disable_input();
    p.game().disable_input();
    p.game().enable_input();
    // Four calls give two signals. Input starts enabled, so the first call changes nothing; the
    // first disable sends true, the second is silent, and the last enable sends false. The value
    // thus says whether input is blocked.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(GameContext, SetLanguageWithTheLanguageInUseKeepsAnEarlierChoice) {
    test::TempDir dir;
    test::TestProgram p(dir.str());
    int changed = 0;
    p.game().language_changed.connect([&] { ++changed; });
    p.game().set_language("rus");
    EXPECT_EQ(changed, 1);
    // The choice is saved and signalled, but the text in use stays English. That is why asking for
    // "eng" next counts as no change and leaves "rus" in the save.
    EXPECT_EQ(game::TextParser().LANGUAGE, "eng");
    p.game().set_language("eng");  // the language in use: nothing happens
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(game::GameSaver().get_value("game", "language").to_string(), "rus");
}

TEST(GameContext, Utilities) {
    test::TempDir dir;
    test::TestProgram p(dir.str());
    auto& g = p.game();
    EXPECT_EQ(g.get_screen_size(), platform::Vector2(1920, 1080));
    EXPECT_EQ(g.get_time(240), 14400.0);
    EXPECT_DOUBLE_EQ(game::GameContext::get_deltaspeed(0.5, 2.0), 10.0);
    EXPECT_TRUE(g.pick_random_from_array(platform::Array()).is_null());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(g.pick_random_from_array(platform::Array{"only"}), platform::Variant("only"));
    platform::Array three{1, 2, 3};
    std::set<std::int64_t> seen;
    for (int i = 0; i < 200; ++i) seen.insert(g.pick_random_from_array(three).to_int());
    // With even picks, the chance that 200 draws miss one of three values is about 3 x (2/3)^200,
    // too small to matter.
    EXPECT_EQ(seen.size(), 3u);
}

TEST(GameContext, JumpToEmptiesThePopupListAtOnce) {
    test::TempDir dir;
    test::TestProgram p(dir.str());
    p.game().c_menus_opened.push_back(nullptr);
    p.game().jump_to("menu");
    // Checked before any frame runs, so jump_to itself must have emptied the list.
    EXPECT_TRUE(p.game().c_menus_opened.empty());
    p.frames(1);
}
