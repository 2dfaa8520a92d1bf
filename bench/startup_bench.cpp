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
    double Milliseconds;
    double ResidentMb;
    double PeakMb;
};

Started Launch(const char* Mode) {
    int Pipe[2];
    if (pipe(Pipe) != 0) throw std::runtime_error("cannot make a pipe");
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_adddup2(&Actions, Pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&Actions, Pipe[0]);
    posix_spawn_file_actions_addclose(&Actions, Pipe[1]);
    // The offscreen platform's notes about what it cannot do would only clutter the report.
    posix_spawn_file_actions_addopen(&Actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string Probe = NORVANTA_STARTUP_PROBE, Which = Mode, Folder = NORVANTA_BUILD_DIR;
    char* Arguments[] = {Probe.data(), Which.data(), Folder.data(), nullptr};

    const auto Start = std::chrono::steady_clock::now();
    pid_t Child = 0;
    const int Spawned = posix_spawn(&Child, Probe.c_str(), &Actions, nullptr, Arguments, environ);
    posix_spawn_file_actions_destroy(&Actions);
    close(Pipe[1]);
    if (Spawned != 0) {
        close(Pipe[0]);
        throw std::runtime_error("cannot start " + Probe);
    }
    FILE* Report = fdopen(Pipe[0], "r");
    long ResidentKb = 0, PeakKb = 0;
    const bool Read = std::fscanf(Report, "%ld %ld", &ResidentKb, &PeakKb) == 2;
    const auto Shown = std::chrono::steady_clock::now();
    std::fclose(Report);
    int Status = 0;
    waitpid(Child, &Status, 0);
    if (!Read || !WIFEXITED(Status) || WEXITSTATUS(Status) != 0)
        throw std::runtime_error(std::string("the ") + Mode + " probe failed");
    return {std::chrono::duration<double, std::milli>(Shown - Start).count(), ResidentKb / 1024.0, PeakKb / 1024.0};
}

double Median(std::vector<double> Samples) {
    std::nth_element(Samples.begin(), Samples.begin() + static_cast<long>(Samples.size() / 2), Samples.end());
    return Samples[Samples.size() / 2];
}

void BM_StartupVsBare(benchmark::State& state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::vector<double> BareMs, ProgramMs, BareMb, ProgramMb, BarePeakMb, ProgramPeakMb;
    for (auto _ : state) {
        const Started Bare = Launch("bare");
        const Started Program = Launch("norvanta");
        BareMs.push_back(Bare.Milliseconds);
        ProgramMs.push_back(Program.Milliseconds);
        BareMb.push_back(Bare.ResidentMb);
        ProgramMb.push_back(Program.ResidentMb);
        BarePeakMb.push_back(Bare.PeakMb);
        ProgramPeakMb.push_back(Program.PeakMb);
    }
    state.counters["bare_ms"] = Median(BareMs);
    state.counters["program_ms"] = Median(ProgramMs);
    state.counters["time_ratio"] = Median(ProgramMs) / Median(BareMs);
    state.counters["bare_rss_mb"] = Median(BareMb);
    state.counters["program_rss_mb"] = Median(ProgramMb);
    state.counters["rss_ratio"] = Median(ProgramMb) / Median(BareMb);
    state.counters["peak_rss_ratio"] = Median(ProgramPeakMb) / Median(BarePeakMb);
}
BENCHMARK(BM_StartupVsBare)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);

}  // namespace
