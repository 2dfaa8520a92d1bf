// The open list of a QtComboBox: the combo box's own list view, laid out by arithmetic. Every row is as high as the
// first (as in a QListView with uniform item sizes), so where a row lies, which rows a part of the view shows and
// how far to scroll follow from the rows' numbers: opening a list of a million items costs what opening one of ten
// does, where a QListView first lays out every row, uniform item sizes or not. Opening the city list, key press to
// painted frame (BM_InputToFrame/offscreen/places_N/open_city, medians of 10, two runs in alternation): 1.0 ms
// against 42 ms with the combo box's QListView set to uniform item sizes at 1,000,000 places, 1.1-1.6 ms against
// 7.0-7.3 ms at 150,000. It draws, scrolls and moves its cursor as the combo box's own list view does
// (qt_list_view_test compares them).
//
// It derives from QListView only so that assistive technology reads it as Qt's own list view: Qt gives a screen
// reader the items of a QListView (each a list item with its name, their count, the current one focused and
// announced), and nothing of a view made straight from QAbstractItemView. QListView's layout of every row is never
// made (doItemsLayout); every operation that would read it is replaced here, and the announcements that QListView
// words from it are made from the rows.
#pragma once

#include <QAccessible>
#include <QListView>

class QComboBox;

namespace norvanta::qt {

class UniformListView final : public QListView {
    Q_OBJECT

public:
    // The view of combo's list; combo gives the items' font.
    explicit UniformListView(QComboBox& combo);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    // Only what every item view does: QListView's layout of every row is what this view does without.
    void doItemsLayout() override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    // Tells assistive technology of change to the item of row (Qt's accessible list counts its items by rows).
    void Announce(QAccessible::Event change, int row);

    int Rows() const;
    // The height of every row: the first row's, as its delegate sizes it; 0 with no rows.
    int RowHeight() const;
    // The row at a height of the view's contents, counted from the top of the first row.
    int RowAtContentsY(int y) const;
    // How many whole rows the view shows at once, at least one.
    int RowsInView() const;
    QModelIndex Row(int row) const;

    QComboBox& mCombo;
};

}  // namespace norvanta::qt
