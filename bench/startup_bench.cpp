// Start-up to the shown window: the program on the demo country against a bare Qt window with the same six
// controls and no data (the floor), each launched as a new process of norvanta-startup-probe, in turn within
// the same run. Time runs from the launch to the probe's report that its window is shown; memory is what the
// probe finds resident then. BM_StartupVsBare reports the medians and the ratios program / floor.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Started {
    double milliseconds;
    double residentMb;
    double peakMb;
};

Started Launch(const char* mode) {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    posix_spawn_file_actions_addclose(&actions, ends[1]);
    // The offscreen platform's notes about what it cannot do would only clutter the report.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string probe = NORVANTA_STARTUP_PROBE, which = mode, folder = NORVANTA_BUILD_DIR;
    char* arguments[] = {probe.data(), which.data(), folder.data(), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, probe.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (spawned != 0) {
        close(ends[0]);
        throw std::runtime_error("cannot start " + probe);
    }
    FILE* report = fdopen(ends[0], "r");
    long residentKb = 0, peakKb = 0;
    const bool read = std::fscanf(report, "%ld %ld", &residentKb, &peakKb) == 2;
    const auto shown = std::chrono::steady_clock::now();
    std::fclose(report);
    int status = 0;
    waitpid(child, &status, 0);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(std::string("the ") + mode + " probe failed");
    return {std::chrono::duration<double, std::milli>(shown - start).count(), residentKb / 1024.0, peakKb / 1024.0};
}

double Median(std::vector<double> samples) {
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(samples.size() / 2), samples.end());
    return samples[samples.size() / 2];
}

void BM_StartupVsBare(benchmark::State& state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::vector<double> bareMs, ProgramMs, BareMb, ProgramMb, BarePeakMb, ProgramPeakMb;
    for (auto _ : state) {
        const Started bare = Launch("bare");
        const Started program = Launch("norvanta");
        bareMs.push_back(bare.milliseconds);
        ProgramMs.push_back(program.milliseconds);
        BareMb.push_back(bare.residentMb);
        ProgramMb.push_back(program.residentMb);
        BarePeakMb.push_back(bare.peakMb);
        ProgramPeakMb.push_back(program.peakMb);
    }
    state.counters["bare_ms"] = Median(bareMs);
    state.counters["program_ms"] = Median(ProgramMs);
    state.counters["time_ratio"] = Median(ProgramMs) / Median(bareMs);
    state.counters["bare_rss_mb"] = Median(BareMb);
    state.counters["program_rss_mb"] = Median(ProgramMb);
    state.counters["rss_ratio"] = Median(ProgramMb) / Median(BareMb);
    state.counters["peak_rss_ratio"] = Median(ProgramPeakMb) / Median(BarePeakMb);
}
BENCHMARK(BM_StartupVsBare)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);

}  // namespace
