// One of the window's editable drop-down lists on Qt: a QComboBox that honours ui::ComboBox to the letter.
//
// Events: Picked is a person's pick (a click on an item of the open list, Return on its highlighted item, or
// Up/Down with the list closed), raised with the text already set; Edited is a person's edit of the text
// (one per keystroke) or a Text write by the program (exactly one per write). Qt's own signals from the
// program's changes are silenced. The wheel, Return in the text field and the focus leaving pick nothing; the
// list neither completes typed text nor inserts it as an item.
//
// Items: kept in Italian alphabetical order ignoring case, equal items in the order they were added (see
// qt_item_order.h: names learnt beforehand sort as integers). AddItem only queues its item; the queue is sorted once
// and put in place with one model reset before anyone can see or pick the items (when the list opens, before a key
// is handled, when control returns to the event loop, and when the window is shown), so filling thousands of items
// costs one sort.
#pragma once

#include "platform/qt/qt_item_order.h"
#include "ui/toolkit.h"

#include <QComboBox>

#include <string>
#include <string_view>
#include <vector>

namespace norvanta::qt {

class ListItems;

class QtComboBox final : public QComboBox, public ui::ComboBox {
    Q_OBJECT

public:
    explicit QtComboBox(QWidget* parent);

    void Clear() override;
    void AddItem(std::string_view item) override;
    std::string Text() const override;
    void SetText(std::string_view text) override;

    // Puts the queued items in their sorted places, leaving the text and the cursor as they were.
    // Does nothing when no item is queued.
    void CommitItems();

    // Items whose names order knows are its items (order must outlive the list, and stay as it is while the list
    // holds any item).
    void UseOrder(const ItemOrder& order) { mOrder = &order; }
    // True when the list holds no item, none queued either.
    bool Empty() const;

    void showPopup() override;

signals:
    void Picked();
    void Edited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void OnActivated(int);
    void QueueCommit();

    ListItems* mItems;
    std::vector<const ItemOrder::Item*> mQueued;
    const ItemOrder* mOrder = nullptr;
    bool mCommitQueued = false;
    // True while Qt handles Return in the text field or the focus leaving: Qt then reports an item equal to
    // the text as activated, which is no pick of the person's.
    bool mIgnoreActivated = false;
};

}  // namespace norvanta::qt
