#include <gtest/gtest.h>

#include "game/shift/CGameTimer.hpp"

namespace {
// Counts `n` clock seconds on a clock of period 1 s with frames of 0.6 s:
// each second takes two frames (0.6, then 1.2 > 1).
void count(game::CGameTimer& t, int n) {
    for (int i = 0; i < 2 * n; ++i) t._process(0.6);
}
}  // namespace

TEST(CGameTimer, DigitsCarryIntoMinutesWithoutLeadingZeros) {
    struct Case {
        int seconds;
        const char* text;
    };
    const Case cases[] = {{0, "0:00"}, {9, "0:09"}, {10, "0:10"}, {59, "0:59"},
                          {60, "1:00"}, {65, "1:05"}, {600, "10:00"}, {727, "12:07"}};
    for (const auto& c : cases) {
        game::CGameTimer t;
        t.start();
        count(t, c.seconds);
        EXPECT_EQ(t.get_time_string(), c.text) << c.seconds;
        EXPECT_EQ(t.get_minutes() * 60 + t.get_seconds(), c.seconds);
    }
}

TEST(CGameTimer, LongFramesLoseTimeAndExactPeriodsWaitAFrame) {
    game::CGameTimer t;
    t.start();
    t._process(10.0);  // one very long frame counts one second
    EXPECT_EQ(t.get_time_string(), "0:01");
    t.set_speed(0.5);   // period 2 s
    t._process(1.0);
    t._process(1.0);    // exactly the period: not yet
    EXPECT_EQ(t.get_time_string(), "0:01");
    t._process(0.001);
    EXPECT_EQ(t.get_time_string(), "0:02");
}

TEST(CGameTimer, StopKeepsTheAccumulatedPartAndInactiveClocksDoNotCount) {
    game::CGameTimer t;
    t._process(5.0);
    EXPECT_EQ(t.get_time_string(), "0:00");
    t.start();
    t._process(0.7);
    t.stop();
    t._process(5.0);
    t.start();
    t._process(0.4);
    EXPECT_EQ(t.get_time_string(), "0:01");
}
