// The search field: at each change of its text, the best results for it, written as a person reads a place; a
// chosen result is shown as its pick shows it, and the focus goes to its list, where Find and Find next take over.
#include "data/text.h"
#include "ui/level_texts.h"
#include "ui/main_window.h"
#include "ui/search_texts.h"

namespace norvanta::ui {

FoundResult FoundResultOf(const data::PlaceSearch& search, const data::Places& places, std::string_view text,
                          const data::SearchResult& result) {
    const std::array<std::vector<data::TextSpan>, 4> parts = search.MatchedParts(text, result);
    ResultLine line;
    for (std::size_t level = data::Ordinal(result.level) + 1; level-- > 0;) {
        const std::string_view name = places.DistinctName(result.names[level]);
        if (name.empty()) continue;
        if (!line.text.empty()) line.text += ", ";
        const std::size_t start = line.text.size();
        line.text += name;
        for (const data::TextSpan& part : parts[level]) line.bold.push_back({start + part.first, start + part.end});
    }
    if (result.level == Level::City) return {data::Message::Verbatim(std::move(line.text)), std::move(line.bold)};
    return {data::Message(kLevelTexts[data::Ordinal(result.level)].named, std::move(line.text)), std::move(line.bold)};
}

ResultLine Worded(const FoundResult& result, const data::Message::Translate& translate) {
    ResultLine line{result.text.Words(translate), result.bold};
    if (result.text.IsVerbatim()) return line;
    // The names are the message's one argument, %1: its bold parts move by the words before it.
    const std::string translated = translate(result.text.Context(), result.text.Text());
    const std::string_view words = translated.empty() ? result.text.Text() : translated;
    const std::size_t before = words.find("%1");
    if (before == std::string_view::npos || words.find('%') < before) {
        line.bold.clear();
        return line;
    }
    for (data::TextSpan& part : line.bold) part = {part.first + before, part.end + before};
    return line;
}

data::SearchResult PlaceResult(const data::Places& places, int row) {
    data::SearchResult result{Level::City, {}};
    for (Level level : data::kLevels) result.names[data::Ordinal(level)] = places.NameNumber(row, level);
    return result;
}

// The search's index is made on another thread once the window is shown; a text typed sooner says that the results
// are coming, and they come once the index is made, unless the list has been closed meanwhile (a failure to make it,
// memory that ran out, leaves it to the next edit to try again).
void MainWindow::SearchEdited() {
    SearchField& field = mToolkit.Search();
    const std::string text = field.Text();
    if (data::Fold(text).empty()) {
        mResults.clear();
        return field.HideResults();
    }
    const data::PlaceSearch* search = mPlaces->SearchIfMade();
    if (search == nullptr) {
        mResults.clear();
        field.ShowResults({}, kResultsComing);
        if (!mSearchAwaited) {
            mSearchAwaited = true;
            mToolkit.InBackground([places = mPlaces] { places->Search(); },
                                  [this] {
                                      mSearchAwaited = false;
                                      if (mPlaces->SearchIfMade() != nullptr && mToolkit.Search().ResultsShown())
                                          SearchEdited();
                                  });
        }
        return;
    }
    mResults = search->Find(text, kMostResults);
    std::vector<FoundResult> found;
    found.reserve(mResults.size());
    for (const data::SearchResult& result : mResults) found.push_back(FoundResultOf(*search, *mPlaces, text, result));
    field.ShowResults(found, kNothingFound);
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
