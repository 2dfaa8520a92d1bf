#include "ui/main_window.h"

namespace norvanta::ui {

using data::kLevels;
using data::Ordinal;

MainWindow::MainWindow(Toolkit& toolkit, std::shared_ptr<const data::Places> places)
    : mToolkit(toolkit), mPlaces(std::move(places)) {
    for (Level level : kLevels) mLevels[Ordinal(level)] = {&toolkit.List(level), &kLevelTexts[Ordinal(level)]};
    mToolkit.Connect(*this);
}

void MainWindow::Open() {
    FillAllLists();
    mToolkit.Show();
    NameMapShapes();
    if (mPlaces->HasCoordinates()) mMapCoordinates = mToolkit.ShowPlacesOnMap(mPlaces);
}

void MainWindow::Click(Control control) {
    if (const std::optional<Level> level = LevelOf(control))
        ShowPick(*level);
    else if (control == Control::FindButton)
        OnFind();
    else
        OnFindNext();
    ShowMark();
}

void MainWindow::Change(Level list) {
    if (View(list).muted) return;
    OnEdited(list);
    ShowMark();
}

// As a pick in the place's list: the focus goes there first, so that Find and Find next go on from that level.
void MainWindow::MapClick(const MapPlace& place) {
    mToolkit.Focus(ListOf(place.level));
    WriteMuted(place.level, place.name);
    ShowPick(place.level);
    ShowMark();
}

// Leaving Find forgets the list left before it, so Find right after Find next searches nothing; Find next and the
// search field keep it, so leaving either for Find still searches the list left before.
void MainWindow::LostFocus(Control control) {
    if (control == Control::FindButton)
        mLastListLeft.reset();
    else if (const std::optional<Level> level = LevelOf(control))
        mLastListLeft = level;
}

void MainWindow::FillAllLists() {
    for (Level level : kLevels) List(level).Fill(data::ListItems::AllOf(mPlaces, level));
}

void MainWindow::FillBelow(Level level, int firstRun, int endRun) {
    for (std::size_t below = Ordinal(level) + 1; below < kLevels.size(); ++below)
        mLevels[below].list->Fill({mPlaces, level, kLevels[below], firstRun, endRun});
}

void MainWindow::WriteAbove(Level level, int row) {
    for (std::size_t above = 0; above < Ordinal(level); ++above)
        WriteMuted(kLevels[above], mPlaces->Name(row, kLevels[above]));
}

void MainWindow::WriteMuted(Level level, std::string_view text) {
    LevelView& view = View(level);
    view.muted = true;
    view.list->SetText(text);
    view.muted = false;
}

}  // namespace norvanta::ui
