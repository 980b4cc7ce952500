// A whole shift of a shipped map, headless and at the real clock (fast_time
// off): the map loads, the clock runs to six minutes and the result screen
// comes up. No one reports, so god_mode keeps the shift from being lost on
// the way. Target: under 1 s of CPU for the 43,200 frames of the shift.

#include <benchmark/benchmark.h>

#include "game/content/LocationLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/shift/MapSettings.hpp"
#include "support/TestProgram.hpp"

namespace {

// Six clock minutes at 60 frames a second, and some frames more for loading and the fades.
constexpr int SHIFT_FRAMES = 43'200;
constexpr int MAX_FRAMES = SHIFT_FRAMES + 1'200;

void BM_WholeShift(benchmark::State& state, const char* map) {
    test::TempDir user;
    int frames = 0;
    bool won = false;
    for (auto _ : state) {
        state.PauseTiming();
        auto prog = std::make_unique<test::TestProgram>(user.str());
        auto& settings = *prog->game().map_settings;
        settings.change_setting("fast_time", false);
        settings.change_setting("god_mode", true);
        auto& loader = *prog->game().location_loader;
        loader.current_location = map;
        state.ResumeTiming();

        loader.start_game();
        auto& storage = prog->game().storage;
        for (frames = 0; frames < MAX_FRAMES && !storage.has("win_game"); ++frames) prog->frames();

        state.PauseTiming();
        won = storage.get("win_game").to_bool();
        prog.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["won"] = won ? 1 : 0;
    state.counters["frames_per_s"] = benchmark::Counter(frames, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK_CAPTURE(BM_WholeShift, russian_town, "russian_town")
    ->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_WholeShift, cottage_in_hills, "cottage_in_hills")
    ->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

}  // namespace
