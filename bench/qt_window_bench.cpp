// The window on the Qt toolkit with a full table: 9000 places, the demo country topped up with its first
// places again. Driven as a person drives it, through the Qt scenario stage (real mouse and keyboard events,
// offscreen): refilling all four lists, the heaviest pick of each level, and Find followed by its whole
// Find next walk. Each pick and click is timed on its own; max_ms is the slowest, to hold against one frame
// (16 ms). Times include Qt's own work for the event (the list opening for a pick, the input dialog for
// Find) and the event loop running once afterwards.
#include "data/places.h"
#include "tools/mkdb/places_csv.h"
#include "tools/scenario/stage.h"
#include "ui/main_window.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace {

using norvanta::Level;
using ui::Control;

norvanta::Places FullTable() {
    std::vector<norvanta::PlaceRow> rows = mkdb::ReadPlacesCsv(NORVANTA_SAMPLE_CSV);
    for (std::size_t i = 0; rows.size() < static_cast<std::size_t>(norvanta::kMaxPlaces); ++i) rows.push_back(rows[i]);
    return norvanta::Places(std::move(rows), {"Norvanta.mdb", "qryPrgmTutte"});
}

// The window opened once for the whole run and never torn down: Qt's application object must not outlive the end
// of main, where static objects are destroyed.
class FullWindow {
public:
    FullWindow() {
        mStage->Learn(mPlaces);
        mWindow.Open();
    }

    ui::MainWindow& Window() { return mWindow; }
    scenario::Person& Person() { return mStage->Person(); }
    int Messages() const { return mMessages; }

    // The name of the level with the most places: the pick that refills the most items.
    std::string HeaviestName(Level level) const {
        std::map<std::string, int> count;
        for (int row = 0; row < mPlaces.RowCount(); ++row) ++count[mPlaces.Name(row, level)];
        return std::max_element(count.begin(), count.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    }

private:
    const norvanta::Places mPlaces = FullTable();
    int mMessages = 0;
    std::unique_ptr<scenario::Stage> mStage =
        scenario::MakeQtStage({[](std::string_view, std::string_view, const std::optional<std::string>&) {},
                               [this](std::string_view, std::string_view) { ++mMessages; }});
    ui::MainWindow mWindow{mStage->Toolkit(), mPlaces};
};

FullWindow& Full() {
    static FullWindow* const window = new FullWindow;
    return *window;
}

Level LevelOf(const benchmark::State& state) {
    return norvanta::kLevels.at(static_cast<std::size_t>(state.range(0) - 1));
}

template <typename Work>
double MillisecondsOf(Work&& act) {
    const auto start = std::chrono::steady_clock::now();
    act();
    QCoreApplication::processEvents();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> samples) {
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(samples.size() / 2), samples.end());
    return samples[samples.size() / 2];
}

void ReportClicks(benchmark::State& state, const std::vector<double>& clicks) {
    state.counters["median_ms"] = Median(clicks);
    state.counters["max_ms"] = *std::max_element(clicks.begin(), clicks.end());
}

// What a keystroke in the zone list runs: all four lists cleared and refilled.
void BM_QtFillAllLists(benchmark::State& state) {
    scenario::Person& someone = Full().Person();
    std::vector<double> fills;
    for (auto _ : state) {
        fills.push_back(MillisecondsOf([&] { someone.Type(Level::Zone, "x"); }));
        state.SetIterationTime(fills.back() / 1000);
    }
    ReportClicks(state, fills);
}
BENCHMARK(BM_QtFillAllLists)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

void BM_QtHeaviestPick(benchmark::State& state) {
    const Level level = LevelOf(state);
    const std::string name = Full().HeaviestName(level);
    Full().Person().Type(Level::Zone, "x");
    std::vector<double> picks;
    for (auto _ : state) {
        picks.push_back(MillisecondsOf([&] { Full().Person().Pick(level, name); }));
        state.SetIterationTime(picks.back() / 1000);
    }
    ReportClicks(state, picks);
    state.SetLabel(name);
}
BENCHMARK(BM_QtHeaviestPick)
    ->ArgName("level")
    ->DenseRange(1, 4)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(30);

// Find "o" in the level's list, then Find next until the no-more message: every name of the level with an "o"
// (four of the five zones, and most names of the other levels).
void BM_QtFindWalk(benchmark::State& state) {
    const Level level = LevelOf(state);
    scenario::Person& someone = Full().Person();
    someone.Type(Level::Zone, "x");
    std::vector<double> finds, nexts;
    for (auto _ : state) {
        double walk = 0;
        someone.Focus(ui::ListOf(level));
        someone.QueueAnswer("o");
        finds.push_back(MillisecondsOf([&] { someone.ClickButton(Control::FindButton); }));
        walk += finds.back();
        for (int messages = Full().Messages(); Full().Messages() == messages;) {
            const double click = MillisecondsOf([&] { someone.ClickButton(Control::FindNextButton); });
            walk += click;
            if (Full().Messages() == messages)  // the last click shows the no-more message instead of a hit
                nexts.push_back(click);
        }
        state.SetIterationTime(walk / 1000);
    }
    state.counters["find_ms"] = Median(finds);
    state.counters["hits"] = static_cast<double>(nexts.size()) / static_cast<double>(state.iterations()) + 1;
    ReportClicks(state, nexts);
}
BENCHMARK(BM_QtFindWalk)
    ->ArgName("level")
    ->DenseRange(1, 4)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace
