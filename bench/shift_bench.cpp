// A whole shift of a shipped map, headless and at the real clock (fast_time
// off): the map loads, the clock runs to six minutes and the result screen
// comes up. No one reports, so god_mode keeps the shift from being lost on
// the way. Target: at least 3000 times real time (43,200 frames in 240 ms of CPU).
//
// The growth benchmark plays the same shift on a copy of the data root whose
// map holds every anomaly object K times (K = 1, 3, 10, 30): the cost must grow
// in line with the number of nodes, not faster.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/content/LocationLoader.hpp"
#include "game/core/GameContext.hpp"
#include "game/shift/MapSettings.hpp"
#include "support/TestProgram.hpp"

namespace {

// Six clock minutes at 60 frames a second, and some frames more for loading and the fades.
constexpr int SHIFT_FRAMES = 43'200;
constexpr int MAX_FRAMES = SHIFT_FRAMES + 1'200;
// A frame well into the shift, where the tree is counted.
constexpr int NODES_COUNTED_AT = 600;

// Nodes in the tree, n included.
int count_nodes(const platform::Node& n) {
    int count = 1;
    for (const auto& c : n.children()) count += count_nodes(*c);
    return count;
}

void play_shifts(benchmark::State& state, const char* map, const std::string& data_root) {
    test::TempDir user;
    int frames = 0, nodes = 0;
    bool won = false;
    for (auto _ : state) {
        state.PauseTiming();
        auto prog = std::make_unique<test::TestProgram>(user.str(), data_root);
        auto& settings = *prog->game().map_settings;
        settings.change_setting("fast_time", false);
        settings.change_setting("god_mode", true);
        auto& loader = *prog->game().location_loader;
        loader.current_location = map;
        state.ResumeTiming();

        loader.start_game();
        auto& storage = prog->game().storage;
        for (frames = 0; frames < MAX_FRAMES && !storage.has("win_game"); ++frames) {
            prog->frames();
            if (frames == NODES_COUNTED_AT) nodes = count_nodes(*prog->program().tree().root());
        }

        state.PauseTiming();
        won = storage.get("win_game").to_bool();
        prog.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["nodes"] = nodes;
    state.counters["won"] = won ? 1 : 0;
    state.counters["frames_per_s"] = benchmark::Counter(frames, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_WholeShift(benchmark::State& state, const char* map) { play_shifts(state, map, WATCHPOST_DATA_ROOT); }

bool is_anomaly_object(const std::filesystem::path& file) {
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.find("type=\"anomaly\"") != std::string::npos;
}

// A copy of the data root where each anomaly object of the map is there `copies` times.
void copy_with_anomalies(const std::filesystem::path& to, const std::string& map, int copies) {
    namespace fs = std::filesystem;
    fs::copy(WATCHPOST_DATA_ROOT, to, fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(to / "src/maps" / map / "anomalies")) {
        const fs::path& file = entry.path();
        if (!entry.is_regular_file() || file.stem().string().find("_copy") != std::string::npos ||
            !is_anomaly_object(file))
            continue;
        for (int k = 1; k < copies; ++k)
            fs::copy_file(file, file.parent_path() / (file.stem().string() + "_copy" + std::to_string(k) + ".object"));
    }
}

void BM_ShiftGrowth(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0));
    test::TempDir data;
    copy_with_anomalies(data.str() + "/data", "russian_town", copies);
    play_shifts(state, "russian_town", data.str() + "/data");
    state.counters["anomaly_copies"] = copies;
}

BENCHMARK_CAPTURE(BM_WholeShift, russian_town, "russian_town")
    ->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_WholeShift, cottage_in_hills, "cottage_in_hills")
    ->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

BENCHMARK(BM_ShiftGrowth)->Arg(1)->Arg(3)->Arg(10)->Arg(30)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime();

}  // namespace
