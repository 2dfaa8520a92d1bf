#include "platform/qt/qt_combo_box.h"

#include "platform/qt/qt_item_order.h"
#include "platform/qt/qt_text.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace norvanta::qt {

// The list's items, as a model for the combo box: pointers to items of the ItemOrder or to items of texts it does
// not know, which the model keeps, so that thousands of them go in with one reset, without copying a text or making
// an object each. A child of the combo box, the model outlives every use the box makes of it.
class ListItems final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    const std::vector<const ItemOrder::Item*>& Rows() const { return mRows; }
    // An item, ranked -1, of a text the order does not know; kept until Forget.
    const ItemOrder::Item* Keep(std::string_view text) {
        Unlearnt& kept = mUnlearnt.emplace_back(Unlearnt{std::string(text), {}});
        kept.item = {kept.name, -1};
        return &kept.item;
    }
    // Forgets the kept items; the model holds none of them any more.
    void Forget() { mUnlearnt.clear(); }
    void Reset(std::vector<const ItemOrder::Item*> rows) {
        beginResetModel();
        mRows = std::move(rows);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : Count(); }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= Count() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
        return mRows[static_cast<std::size_t>(index.row())]->Text();
    }
    // QComboBox::clear removes all rows.
    bool removeRows(int row, int count, const QModelIndex& parent) override {
        if (parent.isValid() || row < 0 || count <= 0 || row + count > Count()) return false;
        beginRemoveRows(parent, row, row + count - 1);
        mRows.erase(mRows.begin() + row, mRows.begin() + row + count);
        endRemoveRows();
        return true;
    }

private:
    int Count() const { return static_cast<int>(mRows.size()); }

    struct Unlearnt {
        std::string name;
        ItemOrder::Item item;  // of name
    };

    std::vector<const ItemOrder::Item*> mRows;
    std::deque<Unlearnt> mUnlearnt;
};

QtComboBox::QtComboBox(QWidget* parent) : QComboBox(parent), mItems(new ListItems(this)) {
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
    {
        const QSignalBlocker quietList(this);
        const QSignalBlocker quietText(lineEdit());
        clear();
        lineEdit()->clear();
    }
    mItems->Forget();
}

void QtComboBox::AddItem(std::string_view item) {
    const ItemOrder::Item* learnt = mOrder != nullptr ? mOrder->Find(item) : nullptr;
    mQueued.push_back(learnt != nullptr ? learnt : mItems->Keep(item));
    QueueCommit();
}

bool QtComboBox::Empty() const { return mQueued.empty() && mItems->Rows().empty(); }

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
    if (mQueued.empty()) return;
    // The items already there go first, so a queued item equal to one of them lands after it.
    std::vector<const ItemOrder::Item*> all = mItems->Rows();
    all.insert(all.end(), mQueued.begin(), mQueued.end());
    mQueued = {};  // frees its storage
    std::vector<const ItemOrder::Item*> sorted = InListOrder(all);

    const QSignalBlocker quietList(this);
    const QSignalBlocker quietText(lineEdit());
    const QString shown = lineEdit()->text();
    const int cursor = lineEdit()->cursorPosition();
    // Qt empties the text when the model is reset, then makes the first item current and shows it; after a
    // fill no item is current and the text is as it was.
    mItems->Reset(std::move(sorted));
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

}  // namespace norvanta::qt
