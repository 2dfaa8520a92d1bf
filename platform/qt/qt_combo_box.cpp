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
const QCollator& ItemCollator()
{
    static const QCollator Collator = [] {
        QCollator Italian{QLocale(QLocale::Italian, QLocale::Italy)};
        Italian.setCaseSensitivity(Qt::CaseInsensitive);
        return Italian;
    }();
    return Collator;
}

// Sorts Items stably by ItemCollator, computing each item's sort key once.
QStringList SortedStably(const QStringList& Items)
{
    std::vector<QCollatorSortKey> Keys;
    Keys.reserve(static_cast<size_t>(Items.size()));
    for (const QString& Item : Items)
        Keys.push_back(ItemCollator().sortKey(Item));
    std::vector<qsizetype> Order(Keys.size());
    std::iota(Order.begin(), Order.end(), 0);
    std::stable_sort(Order.begin(), Order.end(), [&Keys](qsizetype a, qsizetype b) {
        return Keys[static_cast<size_t>(a)].compare(Keys[static_cast<size_t>(b)]) < 0;
    });
    QStringList Sorted;
    Sorted.reserve(Items.size());
    for (qsizetype i : Order)
        Sorted.append(Items[i]);
    return Sorted;
}

}  // namespace

QtComboBox::QtComboBox(QWidget* Parent) : QComboBox(Parent), mItems(new QStringListModel(this))
{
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

void QtComboBox::Clear()
{
    mQueued.clear();
    const QSignalBlocker QuietList(this);
    const QSignalBlocker QuietText(lineEdit());
    clear();
    lineEdit()->clear();
}

void QtComboBox::AddItem(std::string_view Item)
{
    mQueued.append(ToQt(Item));
    QueueCommit();
}

std::string QtComboBox::Text() const
{
    return FromQt(lineEdit()->text());
}

void QtComboBox::SetText(std::string_view Text)
{
    {
        const QSignalBlocker QuietList(this);
        const QSignalBlocker QuietText(lineEdit());
        lineEdit()->setText(ToQt(Text));
    }
    emit Edited();
}

void QtComboBox::QueueCommit()
{
    if (mCommitQueued)
        return;
    mCommitQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            mCommitQueued = false;
            CommitItems();
        },
        Qt::QueuedConnection);
}

void QtComboBox::CommitItems()
{
    if (mQueued.isEmpty())
        return;
    // The items already there go first, so a queued item equal to one of them lands after it.
    QStringList All = mItems->stringList();
    All.append(std::exchange(mQueued, {}));  // empties the queue and frees its storage

    const QSignalBlocker QuietList(this);
    const QSignalBlocker QuietText(lineEdit());
    const QString Shown = lineEdit()->text();
    const int Cursor = lineEdit()->cursorPosition();
    // Qt empties the text when the model is reset, then makes the first item current and shows it; after a
    // fill no item is current and the text is as it was.
    mItems->setStringList(SortedStably(All));
    setCurrentIndex(-1);
    if (lineEdit()->text() != Shown) {
        lineEdit()->setText(Shown);
        lineEdit()->setCursorPosition(Cursor);
    }
}

void QtComboBox::showPopup()
{
    CommitItems();
    QComboBox::showPopup();
}

void QtComboBox::keyPressEvent(QKeyEvent* Event)
{
    CommitItems();
    const bool Return = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
    const QScopedValueRollback IgnoreActivated(mIgnoreActivated, mIgnoreActivated || Return);
    QComboBox::keyPressEvent(Event);
}

void QtComboBox::focusOutEvent(QFocusEvent* Event)
{
    const QScopedValueRollback IgnoreActivated(mIgnoreActivated, true);
    QComboBox::focusOutEvent(Event);
}

void QtComboBox::wheelEvent(QWheelEvent* Event)
{
    Event->ignore();
}

void QtComboBox::OnActivated(int)
{
    if (!mIgnoreActivated)
        emit Picked();
}

}  // namespace ui
