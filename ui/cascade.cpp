// The cascade of the four lists: a pick narrows the lists below it and writes the names above it; a hand edit
// rebuilds its level from the level above. A pick's walk starts at the first position of the picked name in its
// level's own index, where the rows of one name lie together, and compares names exactly, by code unit.
#include "ui/main_window.h"

namespace norvanta::ui {

// A text typed by hand never stays: the level is rebuilt from the pick above it, which clears this list, or, with
// nothing picked above, the text is emptied. Typing into the zone resets all four lists.
void MainWindow::OnEdited(Level level) {
    if (View(level).muted) return;
    if (level == Level::Zone) return FillAllLists();
    const Level above = data::kLevels[data::Ordinal(level) - 1];
    if (!List(above).Text().empty())
        ShowPick(above);
    else
        WriteMuted(level, "");
}

void MainWindow::ShowPick(Level level) {
    ClearBelow(level);
    const std::string picked = List(level).Text();
    const std::optional<int> first = mPlaces.FirstPosition(level, picked);
    if (!first) return;
    AddNamesBelow(level, *first, [&picked](std::string_view name) { return name == picked; });
    WriteAbove(level, mPlaces.Index(level).RowAt(*first));
}

}  // namespace norvanta::ui
