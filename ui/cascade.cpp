// The cascade of the four lists: a pick narrows the lists below it and writes the names above it; a hand edit
// rebuilds its level from the level above. A pick shows the rows of the picked name in its level's own index, where
// the rows of one name lie together: the run of positions from its first one while the name is equal by code unit.
#include "ui/main_window.h"

namespace norvanta::ui {

// A text typed by hand never stays: the level is rebuilt from the pick above it, which clears this list, or, with
// nothing picked above, the text is emptied. Typing into the zone resets all four lists.
void MainWindow::OnEdited(Level level) {
    if (level == Level::Zone) return FillAllLists();
    const Level above = data::kLevels[data::Ordinal(level) - 1];
    if (!List(above).Text().empty())
        ShowPick(above);
    else
        WriteMuted(level, "");
}

// A text the level does not hold has no position: the lists below are left empty.
void MainWindow::ShowPick(Level level) {
    const std::optional<int> first = mPlaces->FirstPosition(level, List(level).Text());
    if (!first) return FillBelow(level, 0, 0);
    const int run = mPlaces->Runs(level).RunAt(*first);
    FillBelow(level, run, run + 1);
    WriteAbove(level, mPlaces->Index(level).RowAt(*first));
}

}  // namespace norvanta::ui
