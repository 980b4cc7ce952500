// The anomaly queries that run every anomaly tick and every fixed-rate tick,
// against the number N of anomaly objects in the tree (half of them active):
// get_active_anomalies and range_of_anomalies_reached must stay linear in N.
// The whole anomaly tick is measured too: every ready anomaly asks
// range_of_anomalies_reached once, so its cost grows with N times the
// number of ready anomalies.

#include <benchmark/benchmark.h>

#include "game/anomaly/CAnomaly.hpp"
#include "game/anomaly/CAnomalySystem.hpp"
#include "game/shift/MapSettings.hpp"
#include "support/TestProgram.hpp"

namespace {

// A started program whose tree holds n anomaly objects, every second one active.
class Anomalies {
public:
    explicit Anomalies(int n) : prog_(user_.str()) {
        // Activations would change the mix while it is measured; at the maximum none happens.
        prog_.game().map_settings->change_setting("max_anomalies_active", 10);
        auto* root = prog_.program().tree().root();
        for (int i = 0; i < n; ++i) {
            auto a = std::make_unique<game::CAnomaly>();
            a->set_name("a" + std::to_string(i));
            a->_anomaly_init();
            a->add_state("idle");
            a->add_state("gone", platform::Array{"vanished"}, platform::Array{});
            a->activated = i % 2 == 0;
            root->add_child(std::move(a));
        }
    }
    game::CAnomalySystem& system() { return *prog_.game().anomaly_system; }

private:
    test::TempDir user_;
    test::TestProgram prog_;
};

void BM_GetActiveAnomalies(benchmark::State& state) {
    Anomalies world(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(world.system().get_active_anomalies());
    state.SetComplexityN(state.range(0));
}

void BM_RangeOfAnomaliesReached(benchmark::State& state) {
    Anomalies world(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(world.system().range_of_anomalies_reached());
    state.SetComplexityN(state.range(0));
}

void BM_AnomalyTick(benchmark::State& state) {
    Anomalies world(static_cast<int>(state.range(0)));
    for (auto _ : state) world.system().anomaly_tick();
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_GetActiveAnomalies)->RangeMultiplier(4)->Range(16, 4096)->Complexity(benchmark::oN);
BENCHMARK(BM_RangeOfAnomaliesReached)->RangeMultiplier(4)->Range(16, 4096)->Complexity(benchmark::oN);
BENCHMARK(BM_AnomalyTick)->RangeMultiplier(4)->Range(16, 1024)->Complexity();

}  // namespace
