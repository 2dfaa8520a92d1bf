// Start-up to the shown, filled window: the program itself (norvanta, on the demo folder) against a bare Qt window
// with the same six controls and no data (the floor, bare_window/), each launched as a new process, in turn within
// the same run. The shown probe plugin (shown_probe/), loaded into both, ends each process once its window has been
// painted and reports its resident memory then. Offscreen always, and on a real X server, an Xvfb of the
// benchmark's own, where Xvfb is installed. BM_Startup reports the medians and the ratios program / floor.
#include "bench/samples.h"
#include "bench/virtual_display.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The environment of this process with names set or replaced.
std::vector<std::string> Environment(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> all;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (!changes.contains(text.substr(0, text.find('=')))) all.push_back(text);
    }
    for (const auto& [name, value] : changes) all.push_back(name + "=" + value);
    return all;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Started {
    double milliseconds;
    double residentMb;
    double peakMb;
};

// Launches program in folder and waits for the shown probe's report.
Started Launch(const std::string& program, const std::string& folder, std::vector<std::string> environment) {
    int report[2];
    if (pipe(report) != 0) throw std::runtime_error("cannot make a pipe");
    const fs::path errors = fs::temp_directory_path() / ("norvanta-startup-" + std::to_string(getpid()) + ".err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, report[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, report[0]);
    posix_spawn_file_actions_addclose(&actions, report[1]);
    // What the platform says goes to a file, shown only when the launch fails.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::string name = program;
    std::vector<std::string> arguments = {name};

    const auto start = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, Pointers(arguments).data(),
                                    Pointers(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    close(report[1]);
    if (spawned != 0) {
        close(report[0]);
        throw std::runtime_error("cannot start " + program);
    }
    FILE* reportFile = fdopen(report[0], "r");
    long residentKb = 0, peakKb = 0;
    const bool reported = std::fscanf(reportFile, "%ld %ld", &residentKb, &peakKb) == 2;
    const auto shown = Clock::now();
    std::fclose(reportFile);
    int status = 0;
    waitpid(child, &status, 0);
    const std::string said = ReadAll(errors);
    fs::remove(errors);
    if (!reported || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program + " did not report its window shown: " + said);
    return {std::chrono::duration<double, std::milli>(shown - start).count(), residentKb / 1024.0, peakKb / 1024.0};
}

void MeasureStartup(benchmark::State& state, const std::map<std::string, std::string>& platform) {
    const std::vector<std::string> environment = Environment(platform);
    std::vector<double> bareMs, programMs, bareMb, programMb, barePeakMb, programPeakMb;
    for (auto _ : state) {
        const Started bare = Launch(NORVANTA_BARE_WINDOW, NORVANTA_BUILD_DIR, environment);
        const Started program = Launch(NORVANTA_PROGRAM, NORVANTA_BUILD_DIR, environment);
        state.SetIterationTime((bare.milliseconds + program.milliseconds) / 1000);
        bareMs.push_back(bare.milliseconds);
        programMs.push_back(program.milliseconds);
        bareMb.push_back(bare.residentMb);
        programMb.push_back(program.residentMb);
        barePeakMb.push_back(bare.peakMb);
        programPeakMb.push_back(program.peakMb);
    }
    state.counters["bare_ms"] = norvanta::bench::Median(bareMs);
    state.counters["program_ms"] = norvanta::bench::Median(programMs);
    state.counters["time_ratio"] = norvanta::bench::Median(programMs) / norvanta::bench::Median(bareMs);
    state.counters["bare_rss_mb"] = norvanta::bench::Median(bareMb);
    state.counters["program_rss_mb"] = norvanta::bench::Median(programMb);
    state.counters["rss_ratio"] = norvanta::bench::Median(programMb) / norvanta::bench::Median(bareMb);
    state.counters["peak_rss_ratio"] = norvanta::bench::Median(programPeakMb) / norvanta::bench::Median(barePeakMb);
}

// Qt's runtime files go to a folder of the benchmark's own, so that Qt does not warn about a missing one.
const std::string& RuntimeFolder() {
    static const std::string folder = [] {
        std::string pattern = (fs::temp_directory_path() / "norvanta-runtime-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a runtime folder");
        return pattern;
    }();
    return folder;
}

std::map<std::string, std::string> Platform(const std::string& name) {
    return {{"QT_QPA_PLATFORM", name},
            {"QT_QPA_GENERIC_PLUGINS", "norvanta-shown-probe"},
            {"QT_PLUGIN_PATH", NORVANTA_BENCH_PLUGINS},
            {"XDG_RUNTIME_DIR", RuntimeFolder()}};
}

void BM_StartupOffscreen(benchmark::State& state) { MeasureStartup(state, Platform("offscreen")); }
BENCHMARK(BM_StartupOffscreen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

void BM_StartupXcb(benchmark::State& state) {
    if (!norvanta::bench::HasVirtualDisplay()) {
        for (auto _ : state) state.SkipWithError("Xvfb is not installed: no start-up on a real X server");
        return;
    }
    std::map<std::string, std::string> platform = Platform("xcb");
    platform["DISPLAY"] = norvanta::bench::VirtualDisplayName();
    MeasureStartup(state, platform);
}
BENCHMARK(BM_StartupXcb)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

}  // namespace
