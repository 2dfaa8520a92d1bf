// The start-up load: 9000 places read from Norvanta.mdb through the dao adapter (DBEngine, ReadPlaces)
// plus the four level indexes (BuildIndex*), against a floor measured in the same run: a bare
// sqlite3_step loop over the same view that copies the four texts, plus std::sort of the same four key
// arrays. BM_LoadVsFloor runs the two in turn and reports both medians (ms) and their ratio.
#include "bench/generated_places.h"
#include "data/place_table.h"
#include "platform/dao/dao.h"
#include "tests/dao/temp_folder.h"
#include "tools/mkdb/places_db_writer.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A Norvanta.mdb of kMaxPlaces shuffled places in a temporary folder, made once for the whole run:
// 5 zones, 20 regions, 110 provinces, city names of two to four syllables.
class CountryFile {
public:
    CountryFile() { mkdb::WritePlacesDb(Places(), mFolder / "Norvanta.mdb", false); }
    std::string Path() const { return (mFolder / "Norvanta.mdb").string(); }

private:
    static std::vector<mkdb::PlaceRow> Places() {
        std::vector<mkdb::PlaceRow> rows;
        for (const bench::PlaceNames& place : bench::GeneratedPlaces(2024))
            rows.push_back({place[0], place[1], place[2], place[3]});
        return rows;
    }

    norvanta::test::TempFolder mFolder;
};

const CountryFile& Country() {
    static const CountryFile file;
    return file;
}

// What the program does at start: the table, then the four indexes. Returns the row count.
int32_t Load(const std::string& Path) {
    auto db = dao::DBEngine::OpenDatabase(Path, true);
    auto rows = db->OpenRecordset("qryPrgmTutte");
    norvanta::PlaceTable places;
    const int32_t count = norvanta::ReadPlaces(*rows, places);
    const std::array<norvanta::OrdHeap, 4> indexes = {
        norvanta::BuildIndexZona(places, count), norvanta::BuildIndexRegione(places, count),
        norvanta::BuildIndexProvincia(places, count), norvanta::BuildIndexCitta(places, count)};
    benchmark::DoNotOptimize(indexes);
    return count;
}

// The least any load can do: step through the view copying the four texts, then sort the same keys.
int32_t Floor(const std::string& Path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(Path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("open");
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT * FROM \"qryPrgmTutte\"", -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error("prepare");
    std::vector<std::array<std::string, 4>> places;
    places.reserve(norvanta::kMaxPlaces);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        auto& row = places.emplace_back();
        for (int f = 0; f < 4; ++f)
            row[f].assign(reinterpret_cast<const char*>(sqlite3_column_text(statement, f + 1)),
                          static_cast<size_t>(sqlite3_column_bytes(statement, f + 1)));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);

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
    return static_cast<int32_t>(places.size());
}

void BM_Load(benchmark::State& state) {
    const std::string path = Country().Path();
    for (auto _ : state) benchmark::DoNotOptimize(Load(path));
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_LoadFloor(benchmark::State& state) {
    const std::string path = Country().Path();
    for (auto _ : state) benchmark::DoNotOptimize(Floor(path));
}
BENCHMARK(BM_LoadFloor)->Unit(benchmark::kMillisecond);

double Median(std::vector<double> Samples) {
    std::nth_element(Samples.begin(), Samples.begin() + Samples.size() / 2, Samples.end());
    return Samples[Samples.size() / 2];
}

template <typename Work>
double MillisecondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(work());
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Floor and load in turn, so that both see the same state of a shared, noisy machine.
void BM_LoadVsFloor(benchmark::State& state) {
    const std::string path = Country().Path();
    std::vector<double> load, floor;
    for (auto _ : state) {
        floor.push_back(MillisecondsOf([&] { return Floor(path); }));
        load.push_back(MillisecondsOf([&] { return Load(path); }));
    }
    state.counters["floor_ms"] = Median(floor);
    state.counters["load_ms"] = Median(load);
    state.counters["ratio"] = Median(load) / Median(floor);
}
BENCHMARK(BM_LoadVsFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
