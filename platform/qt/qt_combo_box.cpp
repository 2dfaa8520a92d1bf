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
// the window is filled and shown. A child of the combo box, the model outlives every use the box makes of it.
class ListModel final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // While the reset is announced the model has no rows: the combo box then makes no item current, as a fill
    // leaves none, without asking for the first item, which would sort the items at once. Views count the rows
    // again when they next lay them out.
    void Show(data::ListItems items, const QtComboBox::Sorter& sort) {
        beginResetModel();
        mItems = {};
        mUnsorted = std::move(items);
        mSort = &sort;
        mAnnouncing = true;
        endResetModel();
        mAnnouncing = false;
    }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() || mAnnouncing ? 0 : Items().Size();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount(index.parent()) ||
            (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return ToQt(mItems.Name(index.row()));
    }

private:
    const data::SortedItems& Items() const {
        if (mUnsorted.places) mItems = (*mSort)(std::exchange(mUnsorted, {}));
        return mItems;
    }

    mutable data::ListItems mUnsorted;  // a fill's items, until they are sorted
    const QtComboBox::Sorter* mSort = nullptr;
    mutable data::SortedItems mItems;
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
