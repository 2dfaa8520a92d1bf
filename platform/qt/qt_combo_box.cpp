#include "platform/qt/qt_combo_box.h"

#include "platform/qt/qt_list_view.h"
#include "platform/qt/qt_text.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <stdexcept>
#include <utility>

namespace norvanta::qt {

// The list's items as a model for the combo box: the sorted items it shares, each made a QString only when the
// list shows it. A fill's items are sorted when the list first needs them (their count or one of them), not when it
// is filled: the window's first frame shows no list's items, so the lists' order can still be in the making while
// the window is filled and shown. Where they cannot be sorted then without waiting, the model holds one row that
// says they are coming, until Refresh finds them sorted and resets it. A child of the combo box, the model outlives
// every use the box makes of it.
class ListModel final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // While a reset is announced the model has no rows: the combo box then makes no item current, as a fill
    // leaves none, without asking for the first item, which would sort the items at once. Views count the rows
    // again when they next lay them out.
    void Show(data::ListItems items, const QtComboBox::Sorter& sort) {
        Reset([&] {
            mItems = {};
            mUnsorted = std::move(items);
            mSort = &sort;
            mState = State::Unasked;
        });
    }

    // Sorts the items that are coming, if they can be sorted now; returns whether the model shows them.
    bool Refresh() {
        if (mState != State::Coming) return true;
        std::optional<data::SortedItems> sorted = (*mSort)(mUnsorted);
        if (!sorted) return false;
        Reset([&] {
            mItems = std::move(*sorted);
            mUnsorted = {};
            mState = State::Sorted;
        });
        return true;
    }

    bool Coming() const { return mState == State::Coming; }

    int rowCount(const QModelIndex& parent) const override {
        if (parent.isValid() || mAnnouncing) return 0;
        return Sort() == State::Coming ? 1 : mItems.Size();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount(index.parent()) ||
            (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return mState == State::Coming ? ToQt(QtComboBox::kComing) : ToQt(mItems.Name(index.row()));
    }
    // The line that says the items are coming can be neither picked nor highlighted.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return mState == State::Coming ? Qt::NoItemFlags : QAbstractListModel::flags(index);
    }

private:
    enum class State { Unasked, Coming, Sorted };

    template <typename Change>
    void Reset(Change change) {
        beginResetModel();
        change();
        mAnnouncing = true;
        endResetModel();
        mAnnouncing = false;
    }

    // Sorts a fill's items at their first need, where that waits for nothing.
    State Sort() const {
        if (mState != State::Unasked) return mState;
        if (!mUnsorted.places) return mState = State::Sorted;
        std::optional<data::SortedItems> sorted = (*mSort)(mUnsorted);
        if (!sorted) return mState = State::Coming;
        mItems = std::move(*sorted);
        mUnsorted = {};
        return mState = State::Sorted;
    }

    mutable data::ListItems mUnsorted;  // a fill's items, until they are sorted
    const QtComboBox::Sorter* mSort = nullptr;
    mutable data::SortedItems mItems;
    mutable State mState = State::Sorted;
    bool mAnnouncing = false;
};

QtComboBox::QtComboBox(QWidget* parent) : QComboBox(parent), mItems(new ListModel(this)) {
    setModel(mItems);
    setEditable(true);
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    // Neither the size of the list nor of its popup depends on the items, so any number of them costs nothing
    // when the window is shown or the list opens.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setView(new UniformListView(*this));
    // The wheel neither changes the list nor takes the focus.
    setFocusPolicy(Qt::StrongFocus);

    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { emit Edited(); });
    connect(this, &QComboBox::activated, this, &QtComboBox::OnActivated);
}

// Qt makes the first item current when the model is reset and shows it as the text: after a fill no item is
// current and the text is empty.
void QtComboBox::Fill(const data::ListItems& items) {
    if (items.places && !mSort) throw std::logic_error("a list was filled before it had its order");
    const QSignalBlocker quietList(this);
    const QSignalBlocker quietText(lineEdit());
    mItems->Show(items, mSort);
    setCurrentIndex(-1);
    lineEdit()->clear();
}

std::string QtComboBox::Text() const { return FromQt(lineEdit()->text()); }

bool QtComboBox::ItemsComing() const { return mItems->Coming(); }

// The reset empties the text: it is put back, with the cursor and the selection, without a signal.
bool QtComboBox::RefreshItems() {
    if (!mItems->Coming()) return true;
    const QString text = lineEdit()->text();
    const int cursor = lineEdit()->cursorPosition();
    const int selectionStart = lineEdit()->selectionStart();
    const int selected = lineEdit()->selectedText().size();
    const QSignalBlocker quietList(this);
    const QSignalBlocker quietText(lineEdit());
    if (!mItems->Refresh()) return false;
    setCurrentIndex(-1);
    lineEdit()->setText(text);
    if (selectionStart >= 0)
        lineEdit()->setSelection(selectionStart, selected);
    else
        lineEdit()->setCursorPosition(cursor);
    return true;
}

void QtComboBox::SetText(std::string_view text) {
    {
        const QSignalBlocker quietList(this);
        const QSignalBlocker quietText(lineEdit());
        lineEdit()->setText(ToQt(text));
    }
    emit Edited();
}

void QtComboBox::keyPressEvent(QKeyEvent* event) {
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

}  // namespace norvanta::qt
