#include "platform/qt/qt_combo_box.h"

#include "platform/qt/qt_item_order.h"
#include "platform/qt/qt_text.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStringListModel>

#include <algorithm>
#include <utility>
#include <vector>

namespace ui {

QtComboBox::QtComboBox(QWidget* parent) : QComboBox(parent), mItems(new QStringListModel(this)) {
    // A plain list of texts: thousands of items go in with one reset, without an item object each.
    setModel(mItems);
    setEditable(true);
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    // Neither the size of the list nor of its popup depends on the items, so thousands of them cost nothing
    // when the window is shown or the list opens.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    qobject_cast<QListView*>(view())->setUniformItemSizes(true);
    // The wheel neither changes the list nor takes the focus.
    setFocusPolicy(Qt::StrongFocus);

    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { emit Edited(); });
    connect(this, &QComboBox::activated, this, &QtComboBox::OnActivated);
}

void QtComboBox::Clear() {
    mQueued.clear();
    mQueuedRanks.clear();
    mRanks.clear();
    const QSignalBlocker quietList(this);
    const QSignalBlocker quietText(lineEdit());
    clear();
    lineEdit()->clear();
}

void QtComboBox::AddItem(std::string_view item) {
    const ItemOrder::Item* learnt = mOrder != nullptr ? mOrder->Find(item) : nullptr;
    mQueued.append(learnt != nullptr ? learnt->text : ToQt(item));
    mQueuedRanks.push_back(learnt != nullptr ? learnt->rank : -1);
    QueueCommit();
}

std::string QtComboBox::Text() const { return FromQt(lineEdit()->text()); }

void QtComboBox::SetText(std::string_view text) {
    {
        const QSignalBlocker quietList(this);
        const QSignalBlocker quietText(lineEdit());
        lineEdit()->setText(ToQt(text));
    }
    emit Edited();
}

void QtComboBox::QueueCommit() {
    if (mCommitQueued) return;
    mCommitQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            mCommitQueued = false;
            CommitItems();
        },
        Qt::QueuedConnection);
}

void QtComboBox::CommitItems() {
    if (mQueued.isEmpty()) return;
    // The items already there go first, so a queued item equal to one of them lands after it.
    QStringList all = mItems->stringList();
    all.append(std::exchange(mQueued, {}));  // empties the queue and frees its storage
    std::vector<int> ranks = std::exchange(mRanks, {});
    ranks.insert(ranks.end(), mQueuedRanks.begin(), mQueuedRanks.end());
    mQueuedRanks = {};
    QStringList sorted;
    sorted.reserve(all.size());
    mRanks.reserve(ranks.size());
    for (qsizetype position : StableOrder(all, ranks)) {
        sorted.append(std::move(all[position]));
        mRanks.push_back(ranks[static_cast<std::size_t>(position)]);
    }

    const QSignalBlocker quietList(this);
    const QSignalBlocker quietText(lineEdit());
    const QString shown = lineEdit()->text();
    const int cursor = lineEdit()->cursorPosition();
    // Qt empties the text when the model is reset, then makes the first item current and shows it; after a
    // fill no item is current and the text is as it was.
    mItems->setStringList(sorted);
    setCurrentIndex(-1);
    if (lineEdit()->text() != shown) {
        lineEdit()->setText(shown);
        lineEdit()->setCursorPosition(cursor);
    }
}

void QtComboBox::showPopup() {
    CommitItems();
    QComboBox::showPopup();
}

void QtComboBox::keyPressEvent(QKeyEvent* event) {
    CommitItems();
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QScopedValueRollback ignoreActivated(mIgnoreActivated, mIgnoreActivated || isReturn);
    QComboBox::keyPressEvent(event);
}

void QtComboBox::focusOutEvent(QFocusEvent* event) {
    const QScopedValueRollback ignoreActivated(mIgnoreActivated, true);
    QComboBox::focusOutEvent(event);
}

void QtComboBox::wheelEvent(QWheelEvent* event) { event->ignore(); }

void QtComboBox::OnActivated(int) {
    if (!mIgnoreActivated) emit Picked();
}

}  // namespace ui
