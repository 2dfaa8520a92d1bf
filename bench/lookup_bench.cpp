// The look-ups behind a pick (FindFirstPos) and behind Find and Find next (a FindNextStr walk), over a full
// table of generated places. BM_LowerBound is the floor for FindFirstPos: a binary search on a plain sorted
// vector of the same names, measured in the same run.
#include "bench/generated_places.h"
#include "data/bisection.h"
#include "data/place_table.h"
#include "data/sorted_index.h"
#include "data/substring_finder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace norvanta {
namespace {

// The generated places with their four indexes.
struct Country {
    PlaceTable table;
    int32_t rowCount = kMaxPlaces;
    std::vector<OrdHeap> indexes;

    Country() {
        int32_t r = 0;
        for (const bench::PlaceNames& place : bench::GeneratedPlaces(1861)) {
            ++r;
            for (int16_t field = Zona; field <= Citta; ++field) table.Set(r, field, place[field - 1]);
        }
        indexes = {BuildIndexZona(table, rowCount), BuildIndexRegione(table, rowCount),
                   BuildIndexProvincia(table, rowCount), BuildIndexCitta(table, rowCount)};
    }

    const OrdHeap& Index(PlaceField Field) const { return indexes[Field - 1]; }

    // The level's names in index order, once each: what the level's list offers to pick.
    std::vector<std::string> DistinctNames(PlaceField Field) const {
        std::vector<std::string> names;
        for (int32_t k = 1; k <= rowCount; ++k) {
            const std::string& name = table.Get(Index(Field).GetIndex(k), Field);
            if (names.empty() || names.back() != name) names.push_back(name);
        }
        return names;
    }
};

const Country& TheCountry() {
    static const Country country;
    return country;
}

void BM_FindFirstPos(benchmark::State& state) {
    const auto field = static_cast<PlaceField>(state.range(0));
    const Country& country = TheCountry();
    const auto names = country.DistinctNames(field);
    for (auto _ : state)
        for (const auto& name : names)
            benchmark::DoNotOptimize(FindFirstPos(name, field, country.Index(field), country.table, country.rowCount));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
    state.counters["names"] = static_cast<double>(names.size());
}
BENCHMARK(BM_FindFirstPos)->ArgName("level")->DenseRange(Zona, Citta);

void BM_LowerBound(benchmark::State& state) {
    const auto field = static_cast<PlaceField>(state.range(0));
    const Country& country = TheCountry();
    const auto names = country.DistinctNames(field);
    std::vector<std::string> entries;
    for (int32_t k = 1; k <= country.rowCount; ++k)
        entries.push_back(country.table.Get(country.Index(field).GetIndex(k), field));
    for (auto _ : state)
        for (const auto& name : names) benchmark::DoNotOptimize(std::lower_bound(entries.begin(), entries.end(), name));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(BM_LowerBound)->ArgName("level")->DenseRange(Zona, Citta);

// Find then Find next until there is nothing more: every row of the level is examined once.
void BM_FindNextWalk(benchmark::State& state, const char* Text) {
    const auto field = static_cast<PlaceField>(state.range(0));
    const Country& country = TheCountry();
    int64_t hits = 0;
    for (auto _ : state) {
        FindNextStr finder;
        finder.Reset(country.table, field, country.Index(field), 1, country.rowCount);
        int32_t position = 0;
        while (finder.FindNext(Text, position)) ++hits;
        benchmark::DoNotOptimize(position);
    }
    state.SetItemsProcessed(state.iterations() * country.rowCount);
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_FindNextWalk, common, "o")->ArgName("level")->DenseRange(Zona, Citta);
BENCHMARK_CAPTURE(BM_FindNextWalk, rare, "GNAFÈ")->ArgName("level")->DenseRange(Zona, Citta);

}  // namespace
}  // namespace norvanta
