#include <gtest/gtest.h>

#include "game/core/GameContext.hpp"
#include "game/core/Program.hpp"
#include "game/ui/TurnPhoneScreen.hpp"
#include "support/TestProgram.hpp"

namespace {

using game::TurnPhoneScreen;

TEST(TurnPhoneScreen, AsksOnlyAnUprightPhoneWindowToTurn) {
    struct Case {
        platform::Vector2 window;
        bool wanted;
    };
    const Case cases[] = {
        {{390, 844}, true},    // a phone held upright
        {{500, 900}, true},    // the widest upright phone
        {{501, 900}, false},   // a tablet's narrow window: the desk still fits
        {{844, 390}, false},   // the phone turned
        {{1080, 1920}, false}, // an upright monitor
        {{400, 400}, false},   // square: not upright
        {{1920, 1080}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TurnPhoneScreen::wanted_for(c.window), c.wanted) << c.window.x << "x" << c.window.y;
}

TEST(TurnPhoneScreen, ShowsAndGoesAsTheWindowTurns) {
    test::TempDir dir;
    test::TestProgram p{dir.str()};
    auto* screen = dynamic_cast<TurnPhoneScreen*>(game::Game().find_child("turn_phone_screen"));
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->visible);
    game::program().window_resized({390, 844});
    EXPECT_TRUE(screen->visible);
    game::program().window_resized({844, 390});
    EXPECT_FALSE(screen->visible);
}

}  // namespace
