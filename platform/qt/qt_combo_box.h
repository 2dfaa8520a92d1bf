// One of the window's editable drop-down lists on Qt: a QComboBox that honours ui::ComboBox to the letter.
//
// Events: Picked is a person's pick (a click on an item of the open list, Return on its highlighted item, or
// Up/Down with the list closed), raised with the text already set; Edited is a person's edit of the text
// (one per keystroke) or a Text write by the program (exactly one per write). Qt's own signals from the
// program's changes are silenced. The wheel, Return in the text field and the focus leaving pick nothing; the
// list neither completes typed text nor inserts it as an item.
//
// Items: in Italian alphabetical order ignoring case, equal items in the order they were added (qt_item_order.h).
// A fill shows a part of a table sorted beforehand (data::ListOrder), which the list's model shares, so that it
// costs the same for ten items as for a million; the fill's items are sorted when the list first needs them. Where
// they cannot be sorted yet without waiting (the order still in the making), the list shows one line that says they
// are coming, which cannot be picked, until RefreshItems finds them sorted.
#pragma once

#include "data/list_order.h"
#include "data/message.h"
#include "ui/toolkit.h"

#include <QComboBox>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace norvanta::qt {

class ListModel;

class QtComboBox final : public QComboBox, public ui::ComboBox {
    Q_OBJECT

public:
    // Gives a fill's items in the list's order; called on the first need of them after the fill, not by Fill, and by
    // RefreshItems. Nothing when they cannot be sorted yet without waiting.
    using Sorter = std::function<std::optional<data::SortedItems>(const data::ListItems&)>;
    // What the list shows while its items are coming.
    static constexpr data::MarkedText kComing = NORVANTA_TEXT("qt", "Caricamento in corso…");

    explicit QtComboBox(QWidget* parent);

    // What sorts the items of every fill from now on; until then a fill of any item is a programming error.
    void UseSorter(Sorter sort) { mSort = std::move(sort); }

    void Fill(const data::ListItems& items) override;
    std::string Text() const override;
    void SetText(std::string_view text) override;

    // Whether the list shows that its items are coming.
    bool ItemsComing() const;
    // Shows the items in place of the line that says they are coming, when they can be sorted now; its text, and
    // where the cursor is in it, stay as they are. Returns whether the items are shown.
    bool RefreshItems();

signals:
    void Picked();
    void Edited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void OnActivated(int);

    ListModel* mItems;
    Sorter mSort;
    // True while Qt handles Return in the text field or the focus leaving: Qt then reports an item equal to
    // the text as activated, which is no pick of the person's.
    bool mIgnoreActivated = false;
};

}  // namespace norvanta::qt
