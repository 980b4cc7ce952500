// One seed, one night: an anomaly object's or the malfunctions' chances hang on
// the shift's seed, their own name and the tick, not on which camera the player
// watched nor on what the other rollers drew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShiftHarness.hpp"
#include "game/anomaly/CAnomalyMalfunction.hpp"

namespace {

constexpr int TICKS = 400;
const std::uint32_t SEEDS[] = {1, 77, 4242, 3735928559u};

// A shift of the "reports" map with this seed, stepped to its desk.
struct SeededShift {
    SeededShift(std::uint32_t seed, const test::Rules& rules) : shift("reports", rules, false) {
        shift.loader().next_shift_seed = seed;
        shift.start();
    }
    test::Shift shift;
};

}  // namespace

TEST(SameNight, WatchingAnotherCameraDoesNotMoveAnotherObjectsActivations) {
    // cam2/x may come up; cam1/a and cam1/b roll every tick their camera is not shown but
    // never pass. Watching camera 1 stops their rolls, and that must not move x's.
    const test::Rules rules = {{"anomalies_can_repeat", true}, {"anomaly_delay", test::NO_MALFUNCTIONS}};
    for (std::uint32_t seed : SEEDS) {
        std::vector<std::string> seen[2];
        for (int watched : {0, 1}) {
            SeededShift s(seed, rules);
            s.shift.show_camera(watched);
            game::CAnomaly& x = s.shift.anomaly("cam2/x");
            x.chance_to_show = 1000;
            for (int tick = 1; tick <= TICKS; ++tick) {
                s.shift.system().anomaly_tick();
                if (!x.activated) continue;
                seen[watched].push_back(std::to_string(tick) + " " + x.current_state + " " + x.current_texture);
                ASSERT_TRUE(x.try_to_fix());
            }
        }
        ASSERT_GE(seen[0].size(), 3u) << "seed " << seed << ": too few activations to compare";
        EXPECT_EQ(seen[0], seen[1]) << "seed " << seed;
    }
}

TEST(SameNight, MalfunctionsComeAtTheSameTicksWhateverTheAnomaliesDrew) {
    for (std::uint32_t seed : SEEDS) {
        std::vector<std::string> seen[2];
        for (int objects_pass : {0, 1}) {
            SeededShift s(seed, {{"anomaly_delay", 1}, {"anomalies_can_repeat", true}});
            auto& system = s.shift.system();
            for (const char* key : {"cam1/a", "cam1/b", "cam2/x"})
                s.shift.anomaly(key).chance_to_show = objects_pass ? 1000 : -1;
            auto& m = *system.MALFUNCTION;
            for (int tick = 1; tick <= 20 * TICKS; ++tick) {
                system.anomaly_tick();
                if (!m.active) continue;
                seen[objects_pass].push_back(std::to_string(tick) + " camera " + std::to_string(m.get_camera_id()));
                ASSERT_TRUE(system.fix_malfunction_anomaly(m.get_camera_id()));
            }
            if (objects_pass) {
                EXPECT_GT(system.anomaly_count_final, static_cast<int>(seen[1].size())) << seed;
            }
        }
        ASSERT_GE(seen[0].size(), 3u) << "seed " << seed << ": too few malfunctions to compare";
        EXPECT_EQ(seen[0], seen[1]) << "seed " << seed;
    }
}
