// What a person feels at the window: the time from a real input event to the end of the painted frame that shows
// its result, on the Qt toolkit with a full table (9000 places, FullDemoFolder), on the generated countries of
// 9000, 150000 and 1000000 places (the full run) and on the world's places, with its countries' map and with only
// their dots (world_folder.h), offscreen and on a real X server (an Xvfb of the run's own, when Xvfb is installed).
// For each figure a new norvanta-frame-probe takes the samples (see frame_probe/main.cpp); each iteration here is one
// of them, and the counters give their median, 99th percentile and maximum. cpu_median_ms and cpu_max_ms are the
// median and the most CPU time the probe's main thread spent on one of them: the program's own work, whatever else the
// machine was running (the X server's share not included). The CPU column is this program's, which only waits for the
// probe. The label gives the goal: for a pick, Find, Find next and a letter typed, 4 ms up to 9000 places and 16 ms,
// one frame, past them; one frame for a list's popup to open or scroll a page; for a letter typed into the search
// field, 8 ms up to 9000 places and one frame past them.
//
// The figures: the heaviest pick of each level (the name the most places have) and a letter typed into the
// zone list (every list refilled), from a window with every list full; Find in the zone list, from its OK to
// the largest zone shown, and a Find next that shows it; the zone's and the city's list opening from a click on
// the arrow, and the city list scrolled a page from its top, the city list both full and after the largest
// zone's pick; in the search field, a first letter that most names hold and one that few do ("a", "q"), the third
// letter of a word ("abr"), a letter of a second word ("val te") and the last letter of a misspelt word (the second
// of its typos, search_texts.h).
//
// A figure is a line of kFigures: the probe's name for it, its goal, and the shortest run it belongs to
// (run_length.h), and on the largest country; a new figure is taught to the probe first (frame_probe/main.cpp,
// Probe::Named). Every figure is measured on every country of kCountries, a folder of places the probe starts in; a
// figure is in the short run when it, its country and its platform are, or on the largest country when it says so
// there (on the X server every figure belongs to the full run): the first letter and the misspelt word's letter
// typed into the search field, at a million places too.
#include "bench/countries.h"
#include "bench/processes/platforms.h"
#include "bench/run_length.h"
#include "bench/samples.h"
#include "bench/world_folder.h"
#include "support/child_process.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace norvanta::bench {
namespace {

// Whose goal a figure has: an input's or a letter's typed into the search field, which depend on the country, or
// one frame's.
enum class Goal { Input, SearchLetter, Frame };

struct Figure {
    const char* name;
    Goal goal;
    Run run;      // offscreen; on the X server, Run::Full
    Run largest;  // offscreen on the largest country, of 1,000,000 places
};

constexpr Figure kFigures[] = {
    {"pick_zone", Goal::Input, Run::Short, Run::Full},
    {"pick_region", Goal::Input, Run::Full, Run::Full},
    {"pick_province", Goal::Input, Run::Full, Run::Full},
    {"pick_city", Goal::Input, Run::Full, Run::Full},
    {"find", Goal::Input, Run::Short, Run::Full},
    {"find_next", Goal::Input, Run::Full, Run::Full},
    {"type_zone", Goal::Input, Run::Full, Run::Full},
    {"search_first_letter", Goal::SearchLetter, Run::Short, Run::Short},
    {"search_rare_letter", Goal::SearchLetter, Run::Full, Run::Full},
    {"search_letter", Goal::SearchLetter, Run::Short, Run::Full},
    {"search_second_word", Goal::SearchLetter, Run::Full, Run::Full},
    {"search_misspelt_word", Goal::SearchLetter, Run::Short, Run::Short},
    {"open_zone", Goal::Frame, Run::Full, Run::Full},
    {"open_city", Goal::Frame, Run::Short, Run::Full},
    {"open_city_after_zone_pick", Goal::Frame, Run::Full, Run::Full},
    {"page_city", Goal::Frame, Run::Full, Run::Full},
    {"page_city_after_zone_pick", Goal::Frame, Run::Full, Run::Full},
};

struct Country {
    const char* name;
    const std::filesystem::path& (*folder)();
    const char* inputGoal;
    const char* searchLetterGoal;
    Run run;
    bool largest;  // its figures belong to the run that their `largest` says
};

constexpr Country kCountries[] = {
    {"demo_9000", FullDemoFolder, "goal 4 ms", "goal 8 ms", Run::Short, false},
    {"places_9000", []() -> const std::filesystem::path& { return CountryFolder(9000); }, "goal 4 ms", "goal 8 ms",
     Run::Full, false},
    {"places_150000", []() -> const std::filesystem::path& { return CountryFolder(150000); }, "goal 16 ms",
     "goal 16 ms", Run::Full, false},
    {"places_1000000", []() -> const std::filesystem::path& { return CountryFolder(1000000); }, "goal 16 ms",
     "goal 16 ms", Run::Full, true},
    // A pick here zooms the map of the world's countries to the country or the pinned city.
    {"world_148038", []() -> const std::filesystem::path& { return WorldFolder(true); }, "goal 16 ms", "goal 16 ms",
     Run::Short, false},
    // The same places without a map file: their dots are the map, and a pick zooms to the picked places' dots.
    {"world_dots_148038", []() -> const std::filesystem::path& { return WorldFolder(false); }, "goal 16 ms",
     "goal 16 ms", Run::Short, false},
};

// One input to its frame, in milliseconds: on the wall clock, and of the probe's main thread's CPU.
struct Sample {
    double wallMs;
    double cpuMs;
};

// The probe's next sample. Throws with the probe's own message when it reports a fault, or when it ends without one.
Sample NextSample(support::ChildProcess& probe) {
    const std::optional<std::string> line = probe.ReadLine();
    if (!line) throw std::runtime_error("the probe ended early");
    Sample sample{};
    if (std::sscanf(line->c_str(), "%lf %lf", &sample.wallMs, &sample.cpuMs) != 2)
        throw std::runtime_error("the probe says " + *line);
    return sample;
}

// One run of the probe for the figure, in the country's folder, on the platform given; each iteration reads one of
// its samples as the probe writes it. Its standard error goes nowhere: Qt's notes about what a platform
// cannot do are no result.
void InputToFrame(benchmark::State& state, const std::string& platform, const Country& country, const Figure& figure) {
    std::vector<double> walls, cpus;
    try {
        support::ChildProcess probe({.program = NORVANTA_FRAME_PROBE,
                                     .arguments = {figure.name, std::to_string(state.max_iterations)},
                                     .folder = country.folder(),
                                     .environment = PlatformEnvironment(platform),
                                     .standardError = support::StandardError::Nowhere,
                                     .timeLimit = support::kNoTimeLimit});
        for (auto _ : state) {
            const Sample sample = NextSample(probe);
            walls.push_back(sample.wallMs);
            cpus.push_back(sample.cpuMs);
            state.SetIterationTime(sample.wallMs / 1000);
        }
    } catch (const std::exception& fault) {
        state.SkipWithError(fault.what());
        return;
    }
    state.counters["median_ms"] = Percentile(walls, 0.5);
    state.counters["p99_ms"] = Percentile(walls, 0.99);
    state.counters["max_ms"] = Percentile(walls, 1);
    state.counters["cpu_median_ms"] = Percentile(cpus, 0.5);
    state.counters["cpu_max_ms"] = Percentile(cpus, 1);
    switch (figure.goal) {
    case Goal::Input: state.SetLabel(country.inputGoal); break;
    case Goal::SearchLetter: state.SetLabel(country.searchLetterGoal); break;
    case Goal::Frame: state.SetLabel("goal 16 ms"); break;
    }
}

// Each figure once, its samples pooled: the percentiles come from all of them.
const bool kRegistered = [] {
    const int samples = Count("SAMPLES", 50, 200);
    for (const std::string& platform : Platforms("BM_InputToFrame")) {
        for (const Country& country : kCountries) {
            for (const Figure& figure : kFigures) {
                const bool full =
                    platform == "xcb" || (country.largest ? figure.largest == Run::Full
                                                          : country.run == Run::Full || figure.run == Run::Full);
                if (!Measured(full ? Run::Full : Run::Short)) continue;
                const std::string name = "BM_InputToFrame/" + platform + "/" + country.name + "/" + figure.name;
                benchmark::RegisterBenchmark(name.c_str(), InputToFrame, platform, country, figure)
                    ->Iterations(samples)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    return true;
}();

}  // namespace
}  // namespace norvanta::bench
