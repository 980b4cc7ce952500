// The ten frames of television static for a full-HD screen: the work their
// pixels cost (the background jobs do it, or the first draw where they have
// not). Each iteration asks for a size not made before, so it measures the
// making and not the shared cache.

#include <benchmark/benchmark.h>

#include "game/ui/CStatic.hpp"

namespace {

void BM_NoiseFrames(benchmark::State& state) {
    static int fresh = 0;  // shared by both runs, so neither finds the other's frames made
    for (auto _ : state)
        for (const auto& frame : game::CStatic::noise_frames(1920 + 3 * ++fresh, 1080))
            benchmark::DoNotOptimize(frame->pixels().data());
}

BENCHMARK(BM_NoiseFrames)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_NoiseFrames)->Unit(benchmark::kMillisecond)->Iterations(5)->MeasureProcessCPUTime()->Name("BM_NoiseFrames_cpu");

}  // namespace
