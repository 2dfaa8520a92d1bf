// Genuine Access files read the way the program reads them, through the storage layer and its helper process,
// against the SQLite load of the same rows: a Norvanta.mdb that norvanta-mkdb writes from the rows the Access file
// gave, read through the storage layer too. BM_AccessVsSqlite runs the two in turn, and the Access file's rows read
// again from the reply the helper's first reading kept (kept_reply.h), and reports the medians (ms) and the ratios to
// the SQLite load: for placesB_V2000.mdb grown to 9,000 places (grown_places_file.h) in the short run; in the full run
// also grown to 150,000, the place files (a dozen rows: starting the helper is most of it) and two of Northwind's
// queries of 2155 rows (two tables, and six).
#include "bench/countries.h"
#include "bench/run_length.h"
#include "bench/samples.h"
#include "data/place_row.h"
#include "platform/place_file/place_file.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using norvanta::data::PlaceRow;

// The helper of this build: the benchmark does not lie beside it, as the program does. Given a kept folder, the
// reply kept there once the first reading has kept it.
std::vector<PlaceRow> ReadAccess(const fs::path& file, const std::string& query, const fs::path& kept = {}) {
    norvanta::data::RowCollector rows;
    norvanta::place_file::ReadPlaceRows(file.string(), query, rows, NORVANTA_ACCESS_READER, kept);
    return rows.TakeRows();
}

std::vector<PlaceRow> ReadSqlite(const fs::path& file) {
    norvanta::data::RowCollector rows;
    norvanta::place_file::ReadPlaceRows(file.string(), "qryPrgmTutte", rows);
    return rows.TakeRows();
}

// The same rows as our own Norvanta.mdb, written once per Access file for the whole run by norvanta-mkdb, which
// reads the Access file through the helper beside it.
const fs::path& SqliteTwin(const fs::path& access, const std::string& query) {
    static norvanta::support::TempFolder folder;
    static std::map<std::string, fs::path> made;
    const std::string key = access.string() + "|" + query;
    if (!made.contains(key)) {
        const fs::path target = folder / ("twin" + std::to_string(made.size()) + ".mdb");
        norvanta::bench::RunMkdb({"--query", query, access.string(), target.string()});
        made[key] = target;
    }
    return made[key];
}

fs::path Fixture(const std::string& name) { return fs::path(NORVANTA_ACCESS_FIXTURES) / name; }

void Compare(benchmark::State& state, const fs::path& access, const std::string& query) {
    if (!fs::exists(access)) {
        state.SkipWithError(("the Access test file " + access.string() + " is not there").c_str());
        return;
    }
    const fs::path& sqlite = SqliteTwin(access, query);
    const norvanta::support::TempFolder kept;
    ReadAccess(access, query, kept.Path());
    std::vector<double> accessTimes, keptTimes, sqliteTimes;
    size_t rows = 0;
    for (auto _ : state) {
        sqliteTimes.push_back(norvanta::bench::MillisecondsOf([&] { return ReadSqlite(sqlite); }));
        accessTimes.push_back(norvanta::bench::MillisecondsOf([&] {
            rows = ReadAccess(access, query).size();
            return rows;
        }));
        keptTimes.push_back(norvanta::bench::MillisecondsOf([&] { return ReadAccess(access, query, kept.Path()); }));
    }
    const double sqliteMs = norvanta::bench::Median(sqliteTimes);
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["sqlite_ms"] = sqliteMs;
    state.counters["access_ms"] = norvanta::bench::Median(accessTimes);
    state.counters["ratio"] = norvanta::bench::Median(accessTimes) / sqliteMs;
    state.counters["kept_ms"] = norvanta::bench::Median(keptTimes);
    state.counters["kept_ratio"] = norvanta::bench::Median(keptTimes) / sqliteMs;
}
struct AccessFile {
    const char* name;
    const char* file;
    const char* query;
};

constexpr AccessFile kFiles[] = {
    {"placesB_V2000", "placesB_V2000.mdb", "qryPrgmTutte"},
    {"places_V2007", "places_V2007.accdb", "qryPrgmTutte"},
    {"nwind_OrderDetailsExtended", "originals/nwind.mdb", "Order Details Extended"},
    {"nwind_Invoices", "originals/nwind.mdb", "Invoices"},
};

// Each for two seconds of the wall clock: the work is the helper's, so this process's own CPU time, which Google
// Benchmark counts by default, would take thousands of reads to fill them on a busy machine.
const bool kRegistered = [] {
    using norvanta::bench::Run;
    for (const auto& [places, run] : {std::pair{9000, Run::Short}, std::pair{150000, Run::Full}}) {
        if (!norvanta::bench::Measured(run)) continue;
        benchmark::RegisterBenchmark(("BM_AccessVsSqlite/grown_" + std::to_string(places)).c_str(),
                                     [places = places](benchmark::State& state) {
                                         try {
                                             Compare(state, norvanta::bench::AccessFolder(places) / "Norvanta.mdb",
                                                     "qryPrgmTutte");
                                         } catch (const std::exception& missing) {
                                             state.SkipWithError(missing.what());
                                         }
                                     })
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0)
            ->UseRealTime();
    }
    if (!norvanta::bench::Measured(Run::Full)) return true;
    for (const AccessFile& file : kFiles)
        benchmark::RegisterBenchmark(
            (std::string("BM_AccessVsSqlite/") + file.name).c_str(),
            [file](benchmark::State& state) { Compare(state, Fixture(file.file), file.query); })
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0)
            ->UseRealTime();
    return true;
}();

}  // namespace
