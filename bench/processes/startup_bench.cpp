// Start-up to the shown, filled window: a program launched anew in a folder of places, against a floor launched
// in turn within the same run, offscreen and on a real X server (an Xvfb of the run's own, where Xvfb is
// installed). The shown probe plugin (shown_probe/), loaded into both, ends each process once its window has been
// painted and reports its resident memory then. Each figure reports the medians of both and their ratios. The
// programs start as a person's do after their first start-up, with the map's picture and an Access file's rows
// kept, but for the figures of a first opening.
//
// BM_Settled (full run, offscreen) is the program's whole memory: launched on each generated country, it is ended
// once the work it does after the window is shown (the other indexes, the lists' tables, the search) is done, and
// reports the time until then and its resident memory, now and at its peak.
//
// BM_Answers (full run, offscreen) is how the window answers at once, while the work after it is shown is under way:
// launched on 9,000 and on 20 million places, the probe types a letter into the zone list and one into the search
// field the moment the window is painted, then presses Ctrl+Q. key_ms and letter_ms are what each took of the main
// thread (held, at 20 million places, until the indexes are made), quit_ms the time from then until the process has
// ended; medians, and the ratios of 20 million places to 9,000 in the 20 million figure.
//
// world_map and world_map_vs_places start the program on the world's places and countries (world_folder.h), which
// npm fetches when either is first measured.
//
// A figure is a line of kFigures: what is measured, against what, and the shortest run it belongs to (run_length.h);
// on the X server every figure belongs to the full run. The floor is the bare window (bare_window/: the same six
// controls, no data), or the program itself on other places. A genuine Access file is measured twice: opened again,
// and opened for the first time.
#include "bench/countries.h"
#include "bench/processes/platforms.h"
#include "bench/run_length.h"
#include "bench/samples.h"
#include "bench/world_folder.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace norvanta::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A program to start and the folder it starts in, made when the figure is first measured.
struct Launch {
    const char* program;
    std::function<const fs::path&()> folder;
};

Launch Program(std::function<const fs::path&()> folder) { return {NORVANTA_PROGRAM, std::move(folder)}; }
Launch BareWindow() { return {NORVANTA_BARE_WINDOW, DemoFolder}; }

struct Figure {
    const char* name;
    Launch measured;
    Launch floor;
    Run run;                 // offscreen; on the X server, Run::Full
    bool firstOpen = false;  // whether the measured program keeps nothing from one launch to the next
};

const std::vector<Figure>& Figures() {
    static const std::vector<Figure> figures{
        {"demo", Program(DemoFolder), BareWindow(), Run::Short},
        // Generated countries of the demo's style: how start-up and memory grow with the places.
        {"places_9000", Program([]() -> const fs::path& { return CountryFolder(9000); }), BareWindow(), Run::Full},
        {"places_150000", Program([]() -> const fs::path& { return CountryFolder(150000); }), BareWindow(), Run::Full},
        {"places_1000000", Program([]() -> const fs::path& { return CountryFolder(1000000); }), BareWindow(),
         Run::Full},
        // The world's 148,038 places with coordinates and its 241 countries' boundary file beside them: start-up
        // against the bare window, and memory against the same places without a map.
        {"world_map", Program([]() -> const fs::path& { return WorldFolder(true); }), BareWindow(), Run::Short},
        {"world_map_vs_places", Program([]() -> const fs::path& { return WorldFolder(true); }),
         Program([]() -> const fs::path& { return WorldFolder(false); }), Run::Short},
        // The same opened for the first time, its boundary file parsed and its outlines prepared, against the map
        // kept by the launches before (kept_boundary_map.h).
        {"world_map_first", Program([]() -> const fs::path& { return WorldFolder(true); }),
         Program([]() -> const fs::path& { return WorldFolder(true); }), Run::Short, true},
        // A genuine Access Norvanta.mdb against the same places in our own format.
        {"access_9000", Program([]() -> const fs::path& { return AccessFolder(9000); }),
         Program([]() -> const fs::path& { return AccessTwinFolder(9000); }), Run::Short},
        {"access_150000", Program([]() -> const fs::path& { return AccessFolder(150000); }),
         Program([]() -> const fs::path& { return AccessTwinFolder(150000); }), Run::Full},
        // The same, opened for the first time: with no reply of the Access reader kept (kept_reply.h).
        {"access_9000_first", Program([]() -> const fs::path& { return AccessFolder(9000); }),
         Program([]() -> const fs::path& { return AccessTwinFolder(9000); }), Run::Short, true},
        {"access_150000_first", Program([]() -> const fs::path& { return AccessFolder(150000); }),
         Program([]() -> const fs::path& { return AccessTwinFolder(150000); }), Run::Full, true},
    };
    return figures;
}

struct Started {
    double milliseconds;
    double residentMb;
    double peakMb;
};

// Qt's runtime files go to a folder of the run's own, so that Qt does not warn about a missing one.
const fs::path& RuntimeFolder() {
    static const support::TempFolder folder;
    return folder.Path();
}

// Launches a program with environment and waits for the shown probe's report.
Started Start(const Launch& launch, const std::map<std::string, std::string>& environment) {
    const fs::path& folder = launch.folder();
    const auto start = Clock::now();
    support::ChildProcess child({.program = launch.program, .folder = folder, .environment = environment});
    const std::optional<std::string> report = child.ReadLine();
    const auto shown = Clock::now();
    const support::Ended ended = child.Wait();
    long residentKb = 0, peakKb = 0;
    if (!report || std::sscanf(report->c_str(), "%ld %ld", &residentKb, &peakKb) != 2 || ended.exitStatus != 0)
        throw std::runtime_error(std::string(launch.program) + " did not report its window shown: " + ended.errors);
    return {std::chrono::duration<double, std::milli>(shown - start).count(), residentKb / 1024.0, peakKb / 1024.0};
}

// A person's start-ups come after the first, which keeps the map's picture for the next (platform/qt/qt_kept_map.h):
// each program is launched once and left to settle before it is measured.
void MeasureStartup(benchmark::State& state, const Figure& figure,
                    const std::map<std::string, std::string>& environment) {
    std::vector<double> floorMs, measuredMs, floorMb, measuredMb, floorPeakMb, measuredPeakMb;
    try {
        std::map<std::string, std::string> settling = environment;
        settling["NORVANTA_SHOWN_PROBE"] = "settled";
        Start(figure.floor, settling);
        Start(figure.measured, settling);
        for (auto _ : state) {
            const Started floor = Start(figure.floor, environment);
            std::optional<support::TempFolder> emptyCache;
            std::map<std::string, std::string> measuredEnvironment = environment;
            if (figure.firstOpen) measuredEnvironment["XDG_CACHE_HOME"] = emptyCache.emplace().Path().string();
            const Started measured = Start(figure.measured, measuredEnvironment);
            state.SetIterationTime((floor.milliseconds + measured.milliseconds) / 1000);
            floorMs.push_back(floor.milliseconds);
            measuredMs.push_back(measured.milliseconds);
            floorMb.push_back(floor.residentMb);
            measuredMb.push_back(measured.residentMb);
            floorPeakMb.push_back(floor.peakMb);
            measuredPeakMb.push_back(measured.peakMb);
        }
    } catch (const std::exception& fault) {
        state.SkipWithError(fault.what());
        return;
    }
    state.counters["floor_ms"] = Median(floorMs);
    state.counters["ms"] = Median(measuredMs);
    state.counters["time_ratio"] = Median(measuredMs) / Median(floorMs);
    state.counters["floor_rss_mb"] = Median(floorMb);
    state.counters["rss_mb"] = Median(measuredMb);
    state.counters["rss_ratio"] = Median(measuredMb) / Median(floorMb);
    state.counters["peak_rss_mb"] = Median(measuredPeakMb);
    state.counters["peak_rss_ratio"] = Median(measuredPeakMb) / Median(floorPeakMb);
}

// Where the shown probe is, and a folder of the run's own for Qt's runtime files.
std::map<std::string, std::string> Environment(const std::string& platform) {
    std::map<std::string, std::string> environment = PlatformEnvironment(platform);
    environment.insert({{"QT_QPA_GENERIC_PLUGINS", "norvanta-shown-probe"},
                        {"QT_PLUGIN_PATH", NORVANTA_BENCH_PLUGINS},
                        {"XDG_RUNTIME_DIR", RuntimeFolder().string()}});
    return environment;
}

void MeasureSettled(benchmark::State& state, const Launch& launch) {
    std::map<std::string, std::string> environment = Environment("offscreen");
    environment["NORVANTA_SHOWN_PROBE"] = "settled";
    std::vector<double> milliseconds, residentMb, peakMb;
    try {
        for (auto _ : state) {
            const Started settled = Start(launch, environment);
            state.SetIterationTime(settled.milliseconds / 1000);
            milliseconds.push_back(settled.milliseconds);
            residentMb.push_back(settled.residentMb);
            peakMb.push_back(settled.peakMb);
        }
    } catch (const std::exception& fault) {
        state.SkipWithError(fault.what());
        return;
    }
    state.counters["ms"] = Median(milliseconds);
    state.counters["rss_mb"] = Median(residentMb);
    state.counters["peak_rss_mb"] = Median(peakMb);
}

struct Answers {
    double keyMs;
    double letterMs;
    double quitMs;
};

// Launches the program in folder with the probe typing and quitting, and reads its figures.
Answers Answer(const fs::path& folder) {
    std::map<std::string, std::string> environment = Environment("offscreen");
    environment["NORVANTA_SHOWN_PROBE"] = "answers";
    support::ChildProcess child({.program = NORVANTA_PROGRAM, .folder = folder, .environment = environment});
    const std::optional<std::string> report = child.ReadLine();
    const auto typed = Clock::now();
    const support::Ended ended = child.Wait();
    const auto gone = Clock::now();
    Answers answers{};
    if (!report || std::sscanf(report->c_str(), "%lf %lf", &answers.keyMs, &answers.letterMs) != 2 ||
        ended.exitStatus != 0)
        throw std::runtime_error("the program did not answer and end: " + report.value_or("") + ended.errors);
    answers.quitMs = std::chrono::duration<double, std::milli>(gone - typed).count();
    return answers;
}

void MeasureAnswers(benchmark::State& state, int places) {
    std::vector<double> keyMs, letterMs, quitMs, floorKeyMs, floorLetterMs, floorQuitMs;
    try {
        const fs::path& folder = CountryFolder(places);
        const fs::path& floorFolder = CountryFolder(9000);
        for (auto _ : state) {
            const Answers answers = Answer(folder);
            state.SetIterationTime((answers.keyMs + answers.letterMs + answers.quitMs) / 1000);
            keyMs.push_back(answers.keyMs);
            letterMs.push_back(answers.letterMs);
            quitMs.push_back(answers.quitMs);
            if (places == 9000) continue;
            const Answers floor = Answer(floorFolder);
            floorKeyMs.push_back(floor.keyMs);
            floorLetterMs.push_back(floor.letterMs);
            floorQuitMs.push_back(floor.quitMs);
        }
    } catch (const std::exception& fault) {
        state.SkipWithError(fault.what());
        return;
    }
    state.counters["key_ms"] = Median(keyMs);
    state.counters["letter_ms"] = Median(letterMs);
    state.counters["quit_ms"] = Median(quitMs);
    if (places == 9000) return;
    state.counters["key_ratio"] = Median(keyMs) / Median(floorKeyMs);
    state.counters["letter_ratio"] = Median(letterMs) / Median(floorLetterMs);
    state.counters["quit_ratio"] = Median(quitMs) / Median(floorQuitMs);
}

const bool kRegistered = [] {
    const int launches = Count("LAUNCHES", 11, 21);
    for (const std::string& platform : Platforms("BM_Startup")) {
        for (const Figure& figure : Figures()) {
            if (!Measured(platform == "xcb" ? Run::Full : figure.run)) continue;
            benchmark::RegisterBenchmark(
                ("BM_Startup/" + platform + "/" + figure.name).c_str(),
                [platform, &figure](benchmark::State& state) { MeasureStartup(state, figure, Environment(platform)); })
                ->Iterations(launches)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    if (Measured(Run::Full)) {
        for (const int places : {9000, 150000, 1000000}) {
            const Launch launch = Program([places]() -> const fs::path& { return CountryFolder(places); });
            benchmark::RegisterBenchmark(("BM_Settled/places_" + std::to_string(places)).c_str(),
                                         [launch](benchmark::State& state) { MeasureSettled(state, launch); })
                ->Iterations(Count("SETTLED_LAUNCHES", 3, 5))
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
        for (const int places : {9000, 20'000'000}) {
            benchmark::RegisterBenchmark(("BM_Answers/places_" + std::to_string(places)).c_str(),
                                         [places](benchmark::State& state) { MeasureAnswers(state, places); })
                ->Iterations(Count("ANSWER_LAUNCHES", 3, 3))
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace
}  // namespace norvanta::bench
