// Find and Find next: search one level for names that contain a text, ignoring case, and show each hit. A hit is
// shown much as a pick, but it writes its own level's name too, and its walk starts at the hit itself and goes on
// while the names are equal once lower-cased, so names that differ only in case are walked together.
#include "data/text.h"
#include "ui/main_window.h"

#include <stdexcept>

namespace norvanta::ui {

void MainWindow::OnFind() {
    if (!mLastListLeft) return;
    const Level level = *mLastListLeft;
    const LevelTexts& texts = *View(level).texts;
    std::string answer = mToolkit.InputBox(texts.prompt, texts.title);
    if (answer.empty()) return;  // cancelled: the previous search stays as it was
    mSearch.emplace(Search{level, std::move(answer), data::SubstringFinder(*mPlaces, level)});
    if (const std::optional<int> hit = mSearch->finder.Next(mSearch->text))
        ShowHit(level, *hit);
    else
        mToolkit.MsgBox(texts.notFound, texts.notFoundTitle);
}

void MainWindow::OnFindNext() {
    if (!mSearch) return;
    if (const std::optional<int> hit = mSearch->finder.Next(mSearch->text))
        ShowHit(mSearch->level, *hit);
    else
        mToolkit.MsgBox(View(mSearch->level).texts->noMore, View(mSearch->level).texts->noMoreTitle);
}

// A hit is where a run of its name begins in the level's index. Its walk takes that run and the runs after it while
// their names, lower-cased, equal the hit's: it never runs on into another name whose place in the code-unit order
// differs from its place once lower-cased (zones B and a).
void MainWindow::ShowHit(Level level, int position) {
    const data::NameRuns& runs = mPlaces->Runs(level);
    const int run = runs.RunAt(position);
    if (runs.Start(run) != position) throw std::logic_error("a Find hit is where the run of its name begins");
    const int row = mPlaces->Index(level).RowAt(position);
    const std::string name(mPlaces->Name(row, level));
    WriteMuted(level, name);
    const std::string lowerName = data::ToLower(name);
    int end = run + 1;
    while (end < runs.Count() && data::ToLower(mPlaces->DistinctName(runs.NameNumber(end))) == lowerName) ++end;
    FillBelow(level, run, end);
    WriteAbove(level, row);
}

}  // namespace norvanta::ui
