// The search field on Qt, beside the Find buttons: a line edit with a placeholder that gives its key, an accessible
// name and a clear button, and above it the list of results. The list is a widget of the window laid over the lists
// and the map, not a popup window: it never takes the focus, which stays in the field while Up and Down move the
// highlight, and it is painted in the window's own frame.
//
// Events: Edited is a person's change of the text (a key, the clear button, Escape); Chosen is a result chosen by
// Return or a click, counted from 0. A screen reader hears the field as "Cerca", the results as the items of the
// list "Risultati" (their plain texts; the list paints their bold parts, qt_result_delegate.h), and how many there
// are in both one's and the other's description.
#pragma once

#include "ui/toolkit.h"

#include <QLineEdit>

#include <string>
#include <string_view>
#include <vector>

class QKeyEvent;
class QListWidget;

namespace norvanta::qt {

class QtSearchField final : public QLineEdit, public ui::SearchField {
    Q_OBJECT

public:
    // Lays the field in window's row of buttons and its list above it, the list hidden, both in font.
    QtSearchField(QWidget& window, const QFont& font);

    std::string Text() const override;
    void ShowResults(const std::vector<ui::FoundResult>& results, const data::Message& none) override;
    void HideResults() override;
    bool ResultsShown() const override;

    QListWidget& ResultList() const { return *mList; }

signals:
    void Edited();
    void Chosen(int result);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Describe(const QString& count);

    QListWidget* mList;
    int mResultCount = 0;  // the list's rows that are results; 0 when it says that nothing was found
};

}  // namespace norvanta::qt
