// What a person feels at the window: the time from a real input event to the end of the painted frame that shows
// its result, on the Qt toolkit with a full table (9000 places), offscreen and on a real X server (an Xvfb of
// the run's own, when Xvfb is installed). For each figure a new norvanta-frame-probe takes the samples (see
// frame_probe/main.cpp); each iteration here is one of them, and the counters give their median, 99th
// percentile and maximum. cpu_max_ms is the most CPU time the probe's main thread spent on one of them: the
// program's own work, whatever else the machine was running (the X server's share not included). The CPU
// column is this program's, which only waits for the probe. The label gives the goal: 4 ms for a pick, Find and
// Find next; 16 ms, one frame, for a list's popup to open or scroll a page. A letter typed into the zone list
// has none.
//
// The figures: the heaviest pick of each level (the name the most places have) and a letter typed into the
// zone list (every list refilled), from a window with every list full; Find in the zone list, from its OK to
// the largest zone shown, and a Find next that shows it; the zone's and the city's list opening from a click on
// the arrow, and the city list scrolled a page from its top, the city list both full and after the largest
// zone's pick.
#include "bench/samples.h"
#include "bench/virtual_display.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct FigureGoal {
    const char* figure;
    const char* goal;
};

constexpr FigureGoal kFigures[] = {
    {"pick_zone", "goal 4 ms"},
    {"pick_region", "goal 4 ms"},
    {"pick_province", "goal 4 ms"},
    {"pick_city", "goal 4 ms"},
    {"find", "goal 4 ms"},
    {"find_next", "goal 4 ms"},
    {"type_zone", ""},
    {"open_zone", "goal 16 ms"},
    {"open_city", "goal 16 ms"},
    {"open_city_after_zone_pick", "goal 16 ms"},
    {"page_city", "goal 16 ms"},
    {"page_city_after_zone_pick", "goal 16 ms"},
};

constexpr int kSamples = 200;

// One input to its frame, in milliseconds: on the wall clock, and of the probe's main thread's CPU.
struct Sample {
    double wallMs;
    double cpuMs;
};

// One run of the probe, on the platform given and, for xcb, the display given; its samples are read as it
// writes them. Its standard error goes nowhere: Qt's notes about what a platform cannot do are no result.
class ProbeRun {
public:
    ProbeRun(const std::string& platform, const std::string& display, const char* figure, int samples) {
        std::vector<std::string> variables{"QT_QPA_PLATFORM=" + platform};
        if (!display.empty()) variables.push_back("DISPLAY=" + display);
        for (char** variable = environ; *variable != nullptr; ++variable)
            if (std::strncmp(*variable, "QT_QPA_PLATFORM=", 16) != 0 && std::strncmp(*variable, "DISPLAY=", 8) != 0)
                variables.emplace_back(*variable);
        std::vector<char*> environment;
        for (std::string& variable : variables) environment.push_back(variable.data());
        environment.push_back(nullptr);

        int ends[2];
        if (pipe(ends) != 0) throw std::runtime_error("cannot make a pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        posix_spawn_file_actions_addclose(&actions, ends[1]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::string probe = NORVANTA_FRAME_PROBE, which = figure, count = std::to_string(samples);
        char* arguments[] = {probe.data(), which.data(), count.data(), nullptr};
        const int spawned = posix_spawn(&mChild, probe.c_str(), &actions, nullptr, arguments, environment.data());
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        if (spawned != 0) {
            close(ends[0]);
            throw std::runtime_error("cannot start " + probe);
        }
        mReport = fdopen(ends[0], "r");
    }

    ~ProbeRun() {
        std::fclose(mReport);
        waitpid(mChild, nullptr, 0);
    }
    ProbeRun(const ProbeRun&) = delete;
    ProbeRun& operator=(const ProbeRun&) = delete;

    // The next sample. Throws with the probe's own message when it reports a fault, or when it ends without one.
    Sample Next() {
        char line[512];
        if (std::fgets(line, sizeof line, mReport) == nullptr) throw std::runtime_error("the probe ended early");
        Sample sample{};
        if (std::sscanf(line, "%lf %lf", &sample.wallMs, &sample.cpuMs) != 2)
            throw std::runtime_error(std::string("the probe says ") + line);
        return sample;
    }

private:
    pid_t mChild = 0;
    FILE* mReport = nullptr;
};

void InputToFrame(benchmark::State& state, const std::string& platform, const FigureGoal& figure) {
    std::vector<double> walls, cpus;
    try {
        const std::string display = platform == "xcb" ? norvanta::bench::VirtualDisplayName() : std::string();
        ProbeRun probe(platform, display, figure.figure, static_cast<int>(state.max_iterations));
        for (auto _ : state) {
            const Sample sample = probe.Next();
            walls.push_back(sample.wallMs);
            cpus.push_back(sample.cpuMs);
            state.SetIterationTime(sample.wallMs / 1000);
        }
    } catch (const std::exception& fault) {
        state.SkipWithError(fault.what());
        return;
    }
    state.counters["median_ms"] = norvanta::bench::Percentile(walls, 0.5);
    state.counters["p99_ms"] = norvanta::bench::Percentile(walls, 0.99);
    state.counters["max_ms"] = norvanta::bench::Percentile(walls, 1);
    state.counters["cpu_max_ms"] = norvanta::bench::Percentile(cpus, 1);
    state.SetLabel(figure.goal);
}

// Each figure once, its samples pooled: the percentiles come from all of them.
const bool kRegistered = [] {
    for (const std::string platform : {"offscreen", "xcb"}) {
        if (platform == "xcb" && !norvanta::bench::HasVirtualDisplay()) {
            benchmark::RegisterBenchmark("BM_InputToFrame/xcb", [](benchmark::State& state) {
                for (auto _ : state) state.SkipWithError("Xvfb is not installed: no figures on a real X server");
            })->Iterations(1);
            continue;
        }
        for (const FigureGoal& figure : kFigures)
            benchmark::RegisterBenchmark(("BM_InputToFrame/" + platform + "/" + figure.figure).c_str(), InputToFrame,
                                         platform, figure)
                ->Iterations(kSamples)
                ->Repetitions(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
