// A benchmark run of one figure measured and one that cannot be: the benchmarks' main must end it with status 1 and
// name the figure and why (tests/bench/CMakeLists.txt checks both).
#include <benchmark/benchmark.h>

namespace {

void Measured(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
}

void Missed(benchmark::State& state) {
    state.SkipWithError("the Access test file /nowhere/placesB_V2000.mdb is not there");
}

BENCHMARK(Measured)->Iterations(1);
BENCHMARK(Missed);

}  // namespace
