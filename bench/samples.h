// What the benchmarks report of their samples, and the time one piece of work takes.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace norvanta::bench {

// The sample at rank ceil(share * n) of the n samples sorted: share 0.5 gives the median, 1 the largest.
inline double Percentile(std::vector<double> samples, double share) {
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(samples.size())));
    const auto at = samples.begin() + static_cast<long>(std::max<std::size_t>(rank, 1) - 1);
    std::nth_element(samples.begin(), at, samples.end());
    return *at;
}

inline double Median(std::vector<double> samples) { return Percentile(std::move(samples), 0.5); }

// The wall-clock time of work(), in milliseconds; what it returns is kept from the optimizer.
template <typename Work>
double MillisecondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(work());
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace norvanta::bench
