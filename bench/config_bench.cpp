// Parsing the config-file format against the number N of keys: one section of
// N keys (a huge object or save file), N sections of one key each, one
// dictionary value of N entries, and a layout of N nodes; and building the
// tree of a layout of N sibling nodes. Each must stay O(N log N): a 1 MB file
// of 80,000 keys is parsed in well under a second.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/ConfigFile.hpp"
#include "platform/layout/ClassRegistry.hpp"
#include "platform/layout/LayoutLoader.hpp"
#include "platform/layout/PackedLayout.hpp"
#include "platform/nodes/RegisterNodeTypes.hpp"

namespace {

// About 13 bytes a key, so 80,000 keys make a file of a megabyte.
std::string many_keys(int n) {
    std::string text = "[init]\n";
    for (int i = 0; i < n; ++i) text += "k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    return text;
}

std::string many_sections(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "[s" + std::to_string(i) + "]\nk=1\n";
    return text;
}

std::string one_big_dictionary(int n) {
    std::string text = "[settings]\nstates={\n";
    for (int i = 0; i < n; ++i) text += "\"s" + std::to_string(i) + "\": [],\n";
    return text + "}\n";
}

std::string layout_of(int n) {
    std::string text = "[.]\ntype=\"Node2D\"\n";
    for (int i = 0; i < n; ++i) text += "[n" + std::to_string(i) + "]\ntype=\"Node2D\"\n";
    return text;
}

void parse_config(benchmark::State& state, std::string (*make)(int)) {
    const std::string text = make(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        platform::ConfigFile cfg;
        if (!cfg.parse(text, "bench")) state.SkipWithError("does not parse");
        benchmark::DoNotOptimize(cfg);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ParseLayout(benchmark::State& state) {
    const std::string text = layout_of(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        platform::PackedLayout layout;
        std::string error;
        if (!layout.parse(text, "bench", error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(layout);
    }
    state.SetComplexityN(state.range(0));
}

// The layout's nodes are all children of its root, each found by its path as it is built.
void BM_BuildWideLayout(benchmark::State& state) {
    static const bool registered = [] {
        platform::register_node_types(platform::ClassRegistry::instance());
        return true;
    }();
    (void)registered;
    char folder[] = "/tmp/watchpost_bench_layout_XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::ofstream(std::string(folder) + "/wide.layout") << layout_of(static_cast<int>(state.range(0)));
    platform::LayoutLoader loader(folder);
    for (auto _ : state) {
        auto root = loader.instance("wide.layout");
        if (!root || root->child_count() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("not built");
        benchmark::DoNotOptimize(root);
    }
    std::filesystem::remove_all(folder);
    state.SetComplexityN(state.range(0));
}

// From 10,000 to 80,000 keys, in milliseconds.
void key_counts(benchmark::internal::Benchmark* b) {
    b->RangeMultiplier(2)->Range(10'000, 80'000)->Complexity()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(parse_config, keys, many_keys)->Apply(key_counts);
BENCHMARK_CAPTURE(parse_config, sections, many_sections)->Apply(key_counts);
BENCHMARK_CAPTURE(parse_config, dictionary, one_big_dictionary)->Apply(key_counts);
BENCHMARK(BM_ParseLayout)->Apply(key_counts);
BENCHMARK(BM_BuildWideLayout)->Apply(key_counts);

}  // namespace
