#include "ui/main_window.h"

namespace norvanta::ui {

using data::kLevels;
using data::Ordinal;

MainWindow::MainWindow(Toolkit& toolkit, const data::Places& places) : mToolkit(toolkit), mPlaces(places) {
    for (Level level : kLevels) mLevels[Ordinal(level)] = {&toolkit.List(level), &kLevelTexts[Ordinal(level)]};
    mToolkit.Connect(*this);
}

void MainWindow::Open() {
    FillAllLists();
    mToolkit.Show();
}

void MainWindow::Click(Control control) {
    if (const std::optional<Level> level = LevelOf(control))
        ShowPick(*level);
    else if (control == Control::FindButton)
        OnFind();
    else
        OnFindNext();
}

void MainWindow::Change(Level list) { OnEdited(list); }

// Leaving Find forgets the list left before it, so Find right after Find next searches nothing; Find next and the
// search field keep it, so leaving either for Find still searches the list left before.
void MainWindow::LostFocus(Control control) {
    if (control == Control::FindButton)
        mLastListLeft.reset();
    else if (const std::optional<Level> level = LevelOf(control))
        mLastListLeft = level;
}

void MainWindow::FillAllLists() {
    for (Level level : kLevels) List(level).Clear();
    AddNames(Level::Zone, Level::Zone, 0, [](std::string_view) { return true; });
}

void MainWindow::AddNames(Level order, Level from, int start, const std::function<bool(std::string_view)>& inRun) {
    const data::LevelIndex& index = mPlaces.Index(order);
    // The numbers of the zone, region and province added last, none at first, which stands for the empty name.
    // Equal numbers are equal names.
    std::array<std::optional<int>, 3> last{};
    for (int position = start; position < index.Size(); ++position) {
        const int row = index.RowAt(position);
        if (!inRun(mPlaces.Name(row, order))) break;
        for (std::size_t level = Ordinal(from); level < Ordinal(Level::City); ++level) {
            const int name = mPlaces.NameNumber(row, kLevels[level]);
            if (last[level] ? name != *last[level] : !mPlaces.DistinctName(name).empty()) {
                mLevels[level].list->AddItem(mPlaces.DistinctName(name));
                last[level] = name;
            }
        }
        List(Level::City).AddItem(mPlaces.Name(row, Level::City));
    }
}

void MainWindow::AddNamesBelow(Level level, int start, const std::function<bool(std::string_view)>& inRun) {
    if (level != Level::City) AddNames(level, kLevels[Ordinal(level) + 1], start, inRun);
}

void MainWindow::ClearBelow(Level level) {
    for (std::size_t below = Ordinal(level) + 1; below < kLevels.size(); ++below) mLevels[below].list->Clear();
}

void MainWindow::WriteAbove(Level level, int row) {
    for (std::size_t above = 0; above < Ordinal(level); ++above)
        WriteMuted(kLevels[above], mPlaces.Name(row, kLevels[above]));
}

void MainWindow::WriteMuted(Level level, std::string_view text) {
    LevelView& view = View(level);
    view.muted = true;
    view.list->SetText(text);
    view.muted = false;
}

}  // namespace norvanta::ui
