// How long a benchmark run is. `make bench` is the short run, about a minute: the in-process ratios, start-up
// offscreen and a few input-to-frame figures. `make bench-full` sets NORVANTA_BENCH_RUN=full and measures every
// figure. Each figure says the shortest run it belongs to; each count (launches, samples) has a default for each
// run, which the environment may replace, so that a figure can be taken longer or quicker without a rebuild.
#pragma once

namespace norvanta::bench {

enum class Run { Short, Full };

// Full when NORVANTA_BENCH_RUN is "full"; Short otherwise.
Run ThisRun();

// Whether a figure that belongs to run is measured in this run: the short run's figures in every run, the others
// in the full run only.
bool Measured(Run run);

// NORVANTA_BENCH_<name> when it is set, otherwise shortRun or fullRun as this run is. Throws std::invalid_argument
// when the variable holds anything but a positive whole number.
int Count(const char* name, int shortRun, int fullRun);

}  // namespace norvanta::bench
