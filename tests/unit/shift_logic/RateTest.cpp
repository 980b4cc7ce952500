// How often anomalies and malfunctions come, counted over many anomaly ticks
// with a fixed seed and held against the rates the rules give:
//   an anomaly that is ready: (c + 1)/1001 × (k + 1)/1001 per tick,
//   a malfunction on n cameras: 21/3301 × (n − 1)/n per tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "ShiftHarness.hpp"
#include "game/anomaly/CAnomalyMalfunction.hpp"

namespace {

// Half-width of the band a binomial count stays in but for about one run in a million.
double tolerance(double n, double p) { return 5.0 * std::sqrt(n * p * (1.0 - p)) + 1.0; }

}  // namespace

TEST(Rates, AReadyAnomalyActivatesAtTheProductOfBothChances) {
    struct Case {
        int c;  // the shift rule anomaly_chance_to_show
        int k;  // the object's chance_to_show
    };
    const Case cases[] = {{60, 1000}, {1, 1000}, {100, 500}, {30, 2000}, {100, -1}};
    constexpr int TICKS = 60000;
    for (const auto& c : cases) {
        test::Shift shift("activation_rate", {{"anomaly_chance_to_show", c.c},
                                              {"anomalies_can_repeat", true},
                                              {"anomaly_delay", test::NO_MALFUNCTIONS}});
        game::CAnomaly& target = shift.anomaly("cam1/target");
        target.chance_to_show = c.k;
        auto& system = shift.system();
        int activations = 0;
        for (int i = 0; i < TICKS; ++i) {
            system.anomaly_tick();
            if (!target.activated) continue;
            ++activations;
            // Ready again for the next tick: no rest, no global cooldown.
            target.try_to_fix();
            target.cooldown = 0;
            system.anomaly_cldwn = 0;
        }
        const double k_factor = std::clamp(c.k + 1, 0, 1001) / 1001.0;
        const double p = (c.c + 1) / 1001.0 * k_factor;
        EXPECT_NEAR(activations, TICKS * p, tolerance(TICKS, p)) << "c=" << c.c << " k=" << c.k;
    }
}

TEST(Rates, MalfunctionsComeAtTheirRateNeverOnTheCameraShown) {
    struct Case {
        const char* map;
        int cameras;
    };
    const Case cases[] = {{"key_order", 1}, {"one_state", 2}, {"cameras_0_1_3", 4}};
    constexpr int TICKS = 200000;
    for (const auto& c : cases) {
        test::Shift shift(c.map, {{"anomaly_delay", 1}});
        ASSERT_EQ(shift.loader().get_camera_count(), c.cameras);
        auto& system = shift.system();
        auto& m = *system.MALFUNCTION;
        std::map<int, int> by_camera, by_type;
        m.activated.connect([&](int type, int cam) {
            ++by_type[type];
            ++by_camera[cam];
        });
        int count = 0;
        for (int i = 0; i < TICKS; ++i) {
            system.anomaly_tick();
            if (!m.active) continue;
            ++count;
            ASSERT_TRUE(system.fix_malfunction_anomaly(m.get_camera_id()));
            m.cooldown = 0;
        }
        const double p = 21.0 / 3301.0 * (c.cameras - 1) / c.cameras;
        EXPECT_NEAR(count, TICKS * p, tolerance(TICKS, p)) << c.map;
        EXPECT_EQ(by_camera.count(0), 0u) << "a malfunction came on the camera shown";
        // The other cameras and the three types share the malfunctions evenly.
        for (int cam = 1; cam < c.cameras; ++cam) {
            const double q = 1.0 / (c.cameras - 1);
            EXPECT_NEAR(by_camera[cam], count * q, tolerance(count, q)) << c.map << " camera " << cam;
        }
        for (int type = 0; count > 0 && type < 3; ++type)
            EXPECT_NEAR(by_type[type], count / 3.0, tolerance(count, 1.0 / 3)) << c.map << " type " << type;
    }
}
