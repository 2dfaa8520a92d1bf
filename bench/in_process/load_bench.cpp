// The start-up load: 9000 places read from Norvanta.mdb by the storage layer (ReadPlaces) and made into the place
// model with its four level indexes, against a floor measured in the same run: a bare sqlite3_step loop over the
// same view that copies the four texts, plus std::sort of the same four key arrays. BM_LoadVsFloor runs the two in
// turn and reports both medians (ms) and their ratio; in the full run also on the generated countries of 9000,
// 150000 and 1000000 places (bench/countries.h), to show how the load grows.
#include "bench/countries.h"
#include "bench/generated_places.h"
#include "bench/run_length.h"
#include "bench/samples.h"
#include "data/places.h"
#include "platform/place_file/place_file.h"
#include "platform/sqlite/handles.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A Norvanta.mdb of bench::kPlaces shuffled places, made once for the whole run: 5 zones, 20 regions, 110 provinces,
// city names of two to four syllables.
std::string CountryFile() {
    return (norvanta::bench::GeneratedFolder(norvanta::bench::kPlaces, 2024) / "Norvanta.mdb").string();
}

// What the program does at start and just after: the rows, then the place model with its four indexes. Returns the
// row count.
int Load(const std::string& path) {
    const norvanta::data::Places places = norvanta::place_file::ReadPlaces(path, "qryPrgmTutte");
    for (norvanta::data::Level level : norvanta::data::kLevels) benchmark::DoNotOptimize(places.Index(level).Size());
    return places.RowCount();
}

// The least any load can do: step through the view copying the four texts, then sort the same keys.
int Floor(const std::string& path) {
    sqlite3* opened = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    const norvanta::sqlite::Connection db(opened);
    if (rc != SQLITE_OK) throw std::runtime_error("open");
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(db.get(), "SELECT * FROM \"qryPrgmTutte\"", -1, &prepared, nullptr) != SQLITE_OK)
        throw std::runtime_error("prepare");
    const norvanta::sqlite::Statement statement(prepared);
    std::vector<std::array<std::string, 4>> places;
    places.reserve(norvanta::bench::kPlaces);
    while (sqlite3_step(statement.get()) == SQLITE_ROW) {
        auto& row = places.emplace_back();
        for (int f = 0; f < 4; ++f)
            row[f].assign(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), f + 1)),
                          static_cast<std::size_t>(sqlite3_column_bytes(statement.get(), f + 1)));
    }

    for (int level = 0; level < 4; ++level) {
        std::vector<std::string> keys;
        keys.reserve(places.size());
        for (const auto& row : places) {
            std::string key = row[level];
            for (int f = level + 1; f < 4; ++f) (key += '\0') += row[f];
            keys.push_back(std::move(key));
        }
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys);
    }
    return static_cast<int>(places.size());
}

void BM_Load(benchmark::State& state) {
    const std::string path = CountryFile();
    for (auto _ : state) benchmark::DoNotOptimize(Load(path));
}

void BM_LoadFloor(benchmark::State& state) {
    const std::string path = CountryFile();
    for (auto _ : state) benchmark::DoNotOptimize(Floor(path));
}

// Floor and load in turn, so that both see the same state of a shared, noisy machine.
void LoadVsFloor(benchmark::State& state, const std::string& path) {
    std::vector<double> load, floor;
    for (auto _ : state) {
        floor.push_back(norvanta::bench::MillisecondsOf([&] { return Floor(path); }));
        load.push_back(norvanta::bench::MillisecondsOf([&] { return Load(path); }));
    }
    state.counters["floor_ms"] = norvanta::bench::Median(floor);
    state.counters["load_ms"] = norvanta::bench::Median(load);
    state.counters["ratio"] = norvanta::bench::Median(load) / norvanta::bench::Median(floor);
}

void BM_LoadVsFloor(benchmark::State& state) { LoadVsFloor(state, CountryFile()); }

// Every run takes the medians in turn for two seconds of the wall clock, however busy the machine; the full run
// also times each alone, and takes the medians on the generated countries, which the full run has made.
const bool kRegistered = [] {
    benchmark::RegisterBenchmark("BM_LoadVsFloor", BM_LoadVsFloor)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0)
        ->UseRealTime();
    if (!norvanta::bench::Measured(norvanta::bench::Run::Full)) return true;
    benchmark::RegisterBenchmark("BM_Load", BM_Load)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LoadFloor", BM_LoadFloor)->Unit(benchmark::kMillisecond);
    for (const int places : {9000, 150000, 1000000})
        benchmark::RegisterBenchmark(("BM_LoadVsFloor/places_" + std::to_string(places)).c_str(),
                                     [places](benchmark::State& state) {
                                         std::string path;
                                         try {
                                             path = (norvanta::bench::CountryFolder(places) / "Norvanta.mdb").string();
                                         } catch (const std::exception& missing) {
                                             state.SkipWithError(missing.what());
                                             return;
                                         }
                                         LoadVsFloor(state, path);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0)
            ->UseRealTime();
    return true;
}();

}  // namespace
