// The window on the Qt toolkit with a full table: 9000 places, the demo country topped up with its first
// places again. Driven as a person drives it, through the Qt scenario stage (real mouse and keyboard events,
// offscreen): refilling all four lists, the heaviest pick of each level, and Find followed by its whole
// Find next walk. Each pick and click is timed on its own; max_ms is the slowest, to hold against one frame
// (16 ms). Times include Qt's own work for the event (the list opening for a pick, the input dialog for
// Find) and the event loop running once afterwards.
#include "data/place_table.h"
#include "tools/mkdb/places_csv.h"
#include "tools/mkdb/places_db_writer.h"
#include "tools/scenario/stage.h"
#include "ui/main_window.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using norvanta::PlaceField;
using ui::Control;

std::vector<mkdb::PlaceRow> FullTable() {
    std::vector<mkdb::PlaceRow> Rows = mkdb::ReadPlacesCsv(NORVANTA_SAMPLE_CSV);
    for (size_t i = 0; Rows.size() < static_cast<size_t>(norvanta::kMaxPlaces); ++i) Rows.push_back(Rows[i]);
    return Rows;
}

// The window loaded once for the whole run and never torn down: Qt's application object must not outlive
// the end of main, where static objects are destroyed.
class FullWindow {
public:
    FullWindow() {
        std::string Pattern = (fs::temp_directory_path() / "norvanta-bench-XXXXXX").string();
        if (mkdtemp(Pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
        const fs::path Folder = Pattern, Previous = fs::current_path();
        mkdb::WritePlacesDb(FullTable(), Folder / "Norvanta.mdb", false);
        fs::current_path(Folder);
        Form.Form_Load();
        fs::current_path(Previous);
        fs::remove_all(Folder);  // the places are in memory now
    }

    ui::frmMain& Window() { return Form; }
    scenario::Person& Person() { return mStage->Person(); }
    int Messages() const { return mMessages; }

    // The name of Level with the most places: the pick that refills the most items.
    std::string HeaviestName(PlaceField Level) const {
        std::map<std::string, int> Places;
        for (int32_t Row = 1; Row <= Form.RowCount(); ++Row) ++Places[Form.Places().Get(Row, Level)];
        return std::max_element(Places.begin(), Places.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    }

private:
    int mMessages = 0;
    std::unique_ptr<scenario::Stage> mStage =
        scenario::MakeQtStage({[](std::string_view, std::string_view, const std::optional<std::string>&) {},
                               [this](std::string_view, std::string_view) { ++mMessages; }});
    ui::frmMain Form{mStage->Toolkit()};
};

FullWindow& Full() {
    static FullWindow* const Window = new FullWindow;
    return *Window;
}

Control ListOf(PlaceField Level) { return static_cast<Control>(Level - 1); }

template <typename Work>
double MillisecondsOf(Work&& Act) {
    const auto Start = std::chrono::steady_clock::now();
    Act();
    QCoreApplication::processEvents();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
}

double Median(std::vector<double> Samples) {
    std::nth_element(Samples.begin(), Samples.begin() + static_cast<long>(Samples.size() / 2), Samples.end());
    return Samples[Samples.size() / 2];
}

void ReportClicks(benchmark::State& state, const std::vector<double>& Clicks) {
    state.counters["median_ms"] = Median(Clicks);
    state.counters["max_ms"] = *std::max_element(Clicks.begin(), Clicks.end());
}

// What a keystroke in cmbZona runs: the Load handler again, which clears and refills all four lists.
void BM_QtFillAllLists(benchmark::State& state) {
    ui::frmMain& Window = Full().Window();
    std::vector<double> Fills;
    for (auto _ : state) {
        Fills.push_back(MillisecondsOf([&] { Window.Form_Load(); }));
        state.SetIterationTime(Fills.back() / 1000);
    }
    ReportClicks(state, Fills);
}
BENCHMARK(BM_QtFillAllLists)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

void BM_QtHeaviestPick(benchmark::State& state) {
    const auto Level = static_cast<PlaceField>(state.range(0));
    const std::string Name = Full().HeaviestName(Level);
    Full().Window().Form_Load();
    std::vector<double> Picks;
    for (auto _ : state) {
        Picks.push_back(MillisecondsOf([&] { Full().Person().Pick(ListOf(Level), Name); }));
        state.SetIterationTime(Picks.back() / 1000);
    }
    ReportClicks(state, Picks);
    state.SetLabel(Name);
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
    const auto Level = static_cast<PlaceField>(state.range(0));
    scenario::Person& Someone = Full().Person();
    Full().Window().Form_Load();
    std::vector<double> Finds, Nexts;
    for (auto _ : state) {
        double Walk = 0;
        Someone.Focus(ListOf(Level));
        Someone.QueueAnswer("o");
        Finds.push_back(MillisecondsOf([&] { Someone.ClickButton(Control::cmdTrova); }));
        Walk += Finds.back();
        for (int Messages = Full().Messages(); Full().Messages() == Messages;) {
            const double Click = MillisecondsOf([&] { Someone.ClickButton(Control::cmdSuccessivo); });
            Walk += Click;
            if (Full().Messages() == Messages)  // the last click shows the no-more message instead of a hit
                Nexts.push_back(Click);
        }
        state.SetIterationTime(Walk / 1000);
    }
    state.counters["find_ms"] = Median(Finds);
    state.counters["hits"] = static_cast<double>(Nexts.size()) / static_cast<double>(state.iterations()) + 1;
    ReportClicks(state, Nexts);
}
BENCHMARK(BM_QtFindWalk)
    ->ArgName("level")
    ->DenseRange(1, 4)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace
