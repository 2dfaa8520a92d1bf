#include "platform/qt/qt_combo_box.h"
#include "platform/qt/qt_text.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStringListModel>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace ui {

namespace {

// The order a person reading Italian expects, whatever the process's locale; case is ignored.
const QCollator& ItemCollator() {
    static const QCollator collator = [] {
        QCollator italian{QLocale(QLocale::Italian, QLocale::Italy)};
        italian.setCaseSensitivity(Qt::CaseInsensitive);
        return italian;
    }();
    return collator;
}

// Sorts items stably by ItemCollator, computing each item's sort key once.
QStringList SortedStably(const QStringList& items) {
    std::vector<QCollatorSortKey> keys;
    keys.reserve(static_cast<size_t>(items.size()));
    for (const QString& item : items) keys.push_back(ItemCollator().sortKey(item));
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](qsizetype a, qsizetype b) {
        return keys[static_cast<size_t>(a)].compare(keys[static_cast<size_t>(b)]) < 0;
    });
    QStringList sorted;
    sorted.reserve(items.size());
    for (qsizetype i : order) sorted.append(items[i]);
    return sorted;
}

}  // namespace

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
    const QSignalBlocker quietList(this);
    const QSignalBlocker quietText(lineEdit());
    clear();
    lineEdit()->clear();
}

void QtComboBox::AddItem(std::string_view item) {
    mQueued.append(ToQt(item));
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

    const QSignalBlocker quietList(this);
    const QSignalBlocker quietText(lineEdit());
    const QString shown = lineEdit()->text();
    const int cursor = lineEdit()->cursorPosition();
    // Qt empties the text when the model is reset, then makes the first item current and shows it; after a
    // fill no item is current and the text is as it was.
    mItems->setStringList(SortedStably(all));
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
