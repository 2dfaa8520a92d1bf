// Search as you type in this process: each text of kTexts typed a letter at a time, each letter's PlaceSearch::Find
// of the 50 best results timed (what the window asks for at each key; the painted frame around it is
// input_to_frame_bench.cpp's). Counters: the median and the largest time of one letter, over every letter of every
// text, on the wall clock, and the largest in this thread's CPU time; the largest of the first letters and of the
// misspelt word's letters; build_ms, how long the search's index takes to make (on a helper thread in the program),
// index_mb, the heap it keeps, and build_peak_mb, the most that making it adds to the resident memory at once. The
// short run measures the demo topped up to 9,000 places and the generated country of 1,000,000; the full run those of
// 9,000 and 150,000 too.
#include "bench/countries.h"
#include "bench/run_length.h"
#include "bench/samples.h"
#include "bench/search_texts.h"
#include "data/place_search.h"
#include "data/places.h"
#include "platform/place_file/place_file.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Texts a person may type: a name's start, two words, pieces inside names, a rare letter ("q", which few names
// hold, is the slowest to look for name by name), a misspelt word (search_texts.h), and two misspelt words.
constexpr const char* kTexts[] = {"abr",
                                  "val termia",
                                  "monte bel",
                                  "ola",
                                  "ala rel",
                                  "zzeb",
                                  "qu",
                                  norvanta::bench::kMisspeltWord,
                                  "vilalcusza spimuteir"};

// This thread's CPU time: a letter's own work, whatever else the machine runs.
double CpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The bytes malloc has handed out and not had back, its own mappings of large blocks included.
std::size_t HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A line of /proc/self/status in kB (VmRSS:, the memory resident now; VmHWM:, the most since the peak was reset), in
// megabytes.
double StatusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(field.size())) / 1024;
    throw std::runtime_error("/proc/self/status has no " + field);
}

void SearchLetters(benchmark::State& state, const std::filesystem::path& (*folder)()) {
    std::string file;
    try {
        file = (folder() / "Norvanta.mdb").string();
    } catch (const std::exception& missing) {
        state.SkipWithError(missing.what());
        return;
    }
    const norvanta::data::Places places =
        norvanta::place_file::ReadPlaces(file, std::string(norvanta::place_file::kPlacesQuery));
    for (const norvanta::data::Level level : norvanta::data::kLevels) places.Index(level);  // made before, as at start
    const std::size_t heapBefore = HeapBytes();
    const double rssBefore = StatusMegabytes("VmRSS:");
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    const double buildMs = norvanta::bench::MillisecondsOf([&] { return &places.Search(); });
    const double buildPeak = StatusMegabytes("VmHWM:") - rssBefore;
    const std::size_t heapAfter = HeapBytes();

    std::vector<double> letters, cpus, firstLetters, misspelt;
    for (auto _ : state) {
        for (const std::string text : kTexts) {
            for (std::size_t typed = 1; typed <= text.size(); ++typed) {
                const double cpuStart = CpuMilliseconds();
                letters.push_back(norvanta::bench::MillisecondsOf(
                    [&] { return places.Search().Find(std::string_view(text).substr(0, typed), 50).size(); }));
                cpus.push_back(CpuMilliseconds() - cpuStart);
                if (typed == 1) firstLetters.push_back(letters.back());
                if (text == norvanta::bench::kMisspeltWord) misspelt.push_back(letters.back());
            }
        }
    }
    state.counters["letter_median_ms"] = norvanta::bench::Median(letters);
    state.counters["letter_max_ms"] = norvanta::bench::Percentile(letters, 1);
    state.counters["letter_max_cpu_ms"] = norvanta::bench::Percentile(cpus, 1);
    state.counters["first_letter_max_ms"] = norvanta::bench::Percentile(firstLetters, 1);
    state.counters["misspelt_max_ms"] = norvanta::bench::Percentile(misspelt, 1);
    state.counters["build_ms"] = buildMs;
    state.counters["index_mb"] = static_cast<double>(heapAfter - heapBefore) / (1 << 20);
    state.counters["build_peak_mb"] = buildPeak;
}

const std::filesystem::path& Country9000() { return norvanta::bench::CountryFolder(9000); }
const std::filesystem::path& Country150000() { return norvanta::bench::CountryFolder(150000); }
const std::filesystem::path& Country1000000() { return norvanta::bench::CountryFolder(1000000); }

const bool kRegistered = [] {
    const auto add = [](const char* name, const std::filesystem::path& (*folder)()) {
        benchmark::RegisterBenchmark(name, SearchLetters, folder)->Unit(benchmark::kMillisecond)->Iterations(5);
    };
    add("BM_SearchLetters/demo_9000", norvanta::bench::FullDemoFolder);
    add("BM_SearchLetters/places_1000000", Country1000000);
    if (!norvanta::bench::Measured(norvanta::bench::Run::Full)) return true;
    add("BM_SearchLetters/places_9000", Country9000);
    add("BM_SearchLetters/places_150000", Country150000);
    return true;
}();

}  // namespace
