// A boundary file's map made ready to draw, as the pictures' thread makes it at start-up, on the world's 241
// countries (world_folder.h): read from the GeoJSON file (parsed, projected, each vertex's detail worked out), and
// read back as kept in the cache folder by an earlier start-up (kept_boundary_map.h). Counters: file_ms and kept_ms,
// the medians of wall-clock time, and kept_vs_file, their ratio.
#include "bench/samples.h"
#include "bench/world_folder.h"
#include "platform/geo/boundary_file.h"
#include "platform/geo/kept_boundary_map.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_BoundaryMap(benchmark::State& state) {
    const std::filesystem::path file = norvanta::bench::WorldFolder(true) / "Norvanta.geojson";
    const norvanta::support::TempFolder cache;
    norvanta::geo::ReadBoundaryFileKept(cache.Path(), file);
    std::vector<double> fromFile, fromKept;
    for (auto _ : state) {
        fromFile.push_back(norvanta::bench::MillisecondsOf([&] { return norvanta::geo::ReadBoundaryFile(file); }));
        fromKept.push_back(
            norvanta::bench::MillisecondsOf([&] { return norvanta::geo::KeptBoundaryMap(cache.Path(), file).Find(); }));
    }
    state.counters["file_ms"] = norvanta::bench::Median(fromFile);
    state.counters["kept_ms"] = norvanta::bench::Median(fromKept);
    state.counters["kept_vs_file"] = state.counters["kept_ms"] / state.counters["file_ms"];
}
BENCHMARK(BM_BoundaryMap)->Name("BM_BoundaryMap/world")->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
