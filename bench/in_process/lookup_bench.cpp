// The look-ups behind a pick (FirstPosition) and behind Find and Find next (a SubstringFinder walk), over a full
// set of generated places. BM_LowerBound is the floor for FirstPosition: a binary search on a plain sorted vector
// of the same names, measured in the same run.
#include "bench/generated_places.h"
#include "bench/run_length.h"
#include "data/places.h"
#include "data/substring_finder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace norvanta::data {
namespace {

const Places& TheCountry() {
    static const Places country = [] {
        std::vector<PlaceRow> rows;
        for (const norvanta::bench::PlaceNames& place : norvanta::bench::GeneratedPlaces(1861, 9000))
            rows.push_back({place[0], place[1], place[2], place[3]});
        return Places(rows);
    }();
    return country;
}

// The short run looks up the cities, the level with the most names; the full run every level.
void Levels(benchmark::internal::Benchmark* benchmark) {
    if (norvanta::bench::Measured(norvanta::bench::Run::Full))
        benchmark->DenseRange(1, 4);
    else
        benchmark->Arg(4);
}

Level LevelOf(const benchmark::State& state) { return kLevels.at(static_cast<std::size_t>(state.range(0) - 1)); }

// The level's names in index order, one for each position.
std::vector<std::string> Entries(Level level) {
    std::vector<std::string> entries;
    for (int k = 0; k < TheCountry().RowCount(); ++k) entries.emplace_back(TheCountry().NameAt(level, k, level));
    return entries;
}

// The level's names in index order, once each: what the level's list offers to pick.
std::vector<std::string> DistinctNames(Level level) {
    std::vector<std::string> names = Entries(level);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void BM_FirstPosition(benchmark::State& state) {
    const Level level = LevelOf(state);
    const auto names = DistinctNames(level);
    for (auto _ : state)
        for (const auto& name : names) benchmark::DoNotOptimize(TheCountry().FirstPosition(level, name));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
    state.counters["names"] = static_cast<double>(names.size());
}
BENCHMARK(BM_FirstPosition)->ArgName("level")->Apply(Levels);

void BM_LowerBound(benchmark::State& state) {
    const Level level = LevelOf(state);
    const auto names = DistinctNames(level);
    const auto entries = Entries(level);
    for (auto _ : state)
        for (const auto& name : names) benchmark::DoNotOptimize(std::lower_bound(entries.begin(), entries.end(), name));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(BM_LowerBound)->ArgName("level")->Apply(Levels);

// Find then Find next until there is nothing more: every row of the level is examined once.
void BM_FindNextWalk(benchmark::State& state, const char* text) {
    const Level level = LevelOf(state);
    int64_t hits = 0;
    for (auto _ : state) {
        SubstringFinder finder(TheCountry(), level);
        while (finder.Next(text)) ++hits;
    }
    state.SetItemsProcessed(state.iterations() * TheCountry().RowCount());
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_FindNextWalk, common, "o")->ArgName("level")->Apply(Levels);
BENCHMARK_CAPTURE(BM_FindNextWalk, rare, "GNAFÈ")->ArgName("level")->Apply(Levels);

}  // namespace
}  // namespace norvanta::data
