// The search field: at each change of its text, the best results for it, written as a person reads a place; a
// chosen result is shown as its pick shows it, and the focus goes to its list, where Find and Find next take over.
#include "data/text.h"
#include "ui/level_texts.h"
#include "ui/main_window.h"
#include "ui/search_texts.h"

namespace norvanta::ui {

std::string ResultText(const data::Places& places, const data::SearchResult& result) {
    std::string text;
    for (std::size_t level = data::Ordinal(result.level) + 1; level-- > 0;) {
        const std::string_view name = places.DistinctName(result.names[level]);
        if (name.empty()) continue;
        if (!text.empty()) text += ", ";
        text += name;
    }
    if (result.level != Level::City) text += " (" + std::string(kLevelTexts[data::Ordinal(result.level)].word) + ")";
    return text;
}

void MainWindow::SearchEdited() {
    SearchField& field = mToolkit.Search();
    const std::string text = field.Text();
    if (data::Fold(text).empty()) {
        mResults.clear();
        return field.HideResults();
    }
    mResults = mPlaces->Search().Find(text, kMostResults);
    std::vector<std::string> texts;
    texts.reserve(mResults.size());
    for (const data::SearchResult& result : mResults) texts.push_back(ResultText(*mPlaces, result));
    field.ShowResults(texts, kNothingFound);
}

void MainWindow::ResultChosen(int result) {
    const data::SearchResult chosen = mResults.at(static_cast<std::size_t>(result));
    mToolkit.Search().HideResults();
    ShowResult(chosen);
    mToolkit.Focus(ListOf(chosen.level));
    ShowMark();
}

// A place is shown even where its province's name stands in other regions too, whose first row a pick of the
// province would write above it: its own zone and region are written over those.
void MainWindow::ShowResult(const data::SearchResult& result) {
    const auto name = [&](Level level) { return mPlaces->DistinctName(result.names[data::Ordinal(level)]); };
    const Level shown = result.level == Level::City ? Level::Province : result.level;
    WriteMuted(shown, name(shown));
    ShowPick(shown);
    if (result.level != Level::City) return;
    for (Level level : {Level::Zone, Level::Region, Level::City}) WriteMuted(level, name(level));
}

}  // namespace norvanta::ui
