// Find and Find next: search one level for names that contain a text, ignoring case, and show each hit. A hit is
// shown much as a pick, but it writes its own level's name too, and its walk starts at the hit itself and goes on
// while the names are equal once lower-cased, so names that differ only in case are walked together.
#include "data/text.h"
#include "ui/main_window.h"

namespace norvanta::ui {

void MainWindow::OnFind() {
    if (!mLastListLeft) return;
    const Level level = *mLastListLeft;
    const LevelTexts& texts = *View(level).texts;
    std::string answer = mToolkit.InputBox(texts.prompt, texts.title);
    if (answer.empty()) return;  // cancelled: the previous search stays as it was
    mSearch.emplace(Search{level, std::move(answer), data::SubstringFinder(mPlaces, level)});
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

// The walk stops at the first row whose name, lower-cased, differs from the hit's: it never runs on into another
// name whose place in the code-unit order differs from its place once lower-cased (zones B and a).
void MainWindow::ShowHit(Level level, int position) {
    const int row = mPlaces.Index(level).RowAt(position);
    const std::string name(mPlaces.Name(row, level));
    WriteMuted(level, name);
    ClearBelow(level);
    AddNamesBelow(level, position,
                  [lowerName = data::ToLower(name), lower = std::string()](std::string_view other) mutable {
                      data::ToLowerInto(other, lower);
                      return lower == lowerName;
                  });
    WriteAbove(level, row);
}

}  // namespace norvanta::ui
