#include "platform/qt/qt_list_view.h"

#include <QComboBox>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace norvanta::qt {

// A text longer than the view is wide loses its middle, as in the combo box's own list view.
UniformListView::UniformListView(QComboBox& combo) : mCombo(combo) { setTextElideMode(Qt::ElideMiddle); }

void UniformListView::doItemsLayout() { QAbstractItemView::doItemsLayout(); }

int UniformListView::Rows() const { return model() != nullptr ? model()->rowCount(rootIndex()) : 0; }

QModelIndex UniformListView::Row(int row) const { return model()->index(row, 0, rootIndex()); }

int UniformListView::RowHeight() const {
    if (Rows() == 0) return 0;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    return std::max(1, itemDelegateForIndex(Row(0))->sizeHint(option, Row(0)).height());
}

int UniformListView::RowAtContentsY(int y) const { return y < 0 ? -1 : y / std::max(1, RowHeight()); }

int UniformListView::RowsInView() const { return std::max(1, viewport()->height() / std::max(1, RowHeight())); }

// The list view's options, then the combo box's: decorations selected with their item, the combo box's font.
void UniformListView::initViewItemOption(QStyleOptionViewItem* option) const {
    QAbstractItemView::initViewItemOption(option);
    if (!iconSize().isValid()) {
        const int side = style()->pixelMetric(QStyle::PM_ListViewIconSize, nullptr, this);
        option->decorationSize = QSize(side, side);
    }
    option->decorationPosition = QStyleOptionViewItem::Left;
    option->showDecorationSelected = true;
    option->font = mCombo.font();
}

int UniformListView::horizontalOffset() const { return horizontalScrollBar()->value(); }

// Scrolled by rows, the scroll bar counts rows; by pixels, pixels.
int UniformListView::verticalOffset() const {
    const int value = verticalScrollBar()->value();
    return verticalScrollMode() == ScrollPerItem ? value * RowHeight() : value;
}

QRect UniformListView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != 0) return {};
    const int height = RowHeight();
    return {-horizontalOffset(), index.row() * height - verticalOffset(), viewport()->width(), height};
}

QModelIndex UniformListView::indexAt(const QPoint& point) const {
    const int row = RowAtContentsY(point.y() + verticalOffset());
    if (row < 0 || row >= Rows()) return {};
    const QModelIndex index = Row(row);
    return visualRect(index).contains(point) ? index : QModelIndex();
}

bool UniformListView::isIndexHidden(const QModelIndex&) const { return false; }

// A row outside the view is scrolled to the edge it lies beyond; a row to put at the top, bottom or centre is put
// there as far as the scroll bar's range allows.
void UniformListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != 0) return;
    const QRect rect = visualRect(index);
    const QRect area = viewport()->rect();
    if (hint == EnsureVisible && area.contains(rect)) {
        viewport()->update(rect);
        return;
    }
    if (hint == EnsureVisible && rect.top() < area.top()) hint = PositionAtTop;
    if (hint == EnsureVisible && rect.bottom() > area.bottom()) hint = PositionAtBottom;
    QScrollBar& bar = *verticalScrollBar();
    if (verticalScrollMode() == ScrollPerItem) {
        const int row = index.row();
        const int shown = std::min(row + 1, RowsInView());  // the rows down to this one that fit in the view
        if (hint == PositionAtTop) bar.setValue(row);
        if (hint == PositionAtBottom) bar.setValue(row - shown + 1);
        if (hint == PositionAtCenter) bar.setValue(row - shown / 2);
        return;
    }
    if (hint == PositionAtTop) bar.setValue(bar.value() + rect.top());
    if (hint == PositionAtBottom) bar.setValue(bar.value() + std::min(rect.top(), rect.bottom() - area.height() + 1));
    if (hint == PositionAtCenter) bar.setValue(bar.value() + rect.top() - (area.height() - rect.height()) / 2);
}

// Up and Down move one row; Page Up and Page Down one row less than the view shows; Home and End to the ends. At an
// end the cursor stays.
QModelIndex UniformListView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int rows = Rows();
    const QModelIndex current = currentIndex();
    if (rows == 0) return {};
    if (!current.isValid()) return Row(0);
    const int row = current.row();
    const int page = std::max(1, RowsInView() - 1);
    switch (action) {
    case MoveUp:
    case MovePrevious: return Row(std::max(row - 1, 0));
    case MoveDown:
    case MoveNext: return Row(std::min(row + 1, rows - 1));
    case MovePageUp: return Row(std::max(row - page, 0));
    case MovePageDown: return Row(std::min(row + page, rows - 1));
    case MoveHome: return Row(0);
    case MoveEnd: return Row(rows - 1);
    case MoveLeft:
    case MoveRight: return current;
    }
    return current;
}

void UniformListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    const int first = std::max(0, RowAtContentsY(rect.top() + verticalOffset()));
    const int last = std::min(Rows() - 1, RowAtContentsY(rect.bottom() + verticalOffset()));
    QItemSelection selection;
    if (first <= last) selection.select(Row(first), Row(last));
    selectionModel()->select(selection, command);
}

QRegion UniformListView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.parent() != rootIndex()) continue;
        const QRect rect(visualRect(Row(range.top())).topLeft(), visualRect(Row(range.bottom())).bottomRight());
        if (viewport()->rect().intersects(rect)) region += rect;
    }
    return region;
}

// By rows, a page is the rows the view shows whole, and the last page ends with the last row; by pixels, a step is
// a row. The rows are as wide as the view, so nothing scrolls sideways.
void UniformListView::updateGeometries() {
    const int rows = Rows();
    const int height = RowHeight();
    QScrollBar& bar = *verticalScrollBar();
    if (verticalScrollMode() == ScrollPerItem) {
        const bool fits = rows * height <= viewport()->height();
        bar.setSingleStep(1);
        bar.setPageStep(fits ? rows + 1 : RowsInView());
        bar.setRange(0, fits ? 0 : rows - RowsInView());
    } else {
        bar.setSingleStep(height);
        bar.setPageStep(viewport()->height());
        bar.setRange(0, std::max(0, rows * height - viewport()->height()));
    }
    horizontalScrollBar()->setRange(0, 0);
    QAbstractItemView::updateGeometries();
}

void UniformListView::scrollContentsBy(int, int) { viewport()->update(); }

// As QListView announces them: the item that becomes current in the focused view, the items selected and no longer.
void UniformListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QAbstractItemView::currentChanged(current, previous);
    if (current.isValid() && hasFocus()) Announce(QAccessible::Focus, current.row());
}

void UniformListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    if (!selected.isEmpty()) Announce(QAccessible::SelectionAdd, selected.front().top());
    if (!deselected.isEmpty()) Announce(QAccessible::SelectionRemove, deselected.front().top());
    QAbstractItemView::selectionChanged(selected, deselected);
}

void UniformListView::Announce(QAccessible::Event change, int row) {
    if (!QAccessible::isActive()) return;
    QAccessibleEvent event(this, change);
    event.setChild(row);
    QAccessible::updateAccessibility(&event);
}

// Each row shown: selected, enabled or not, and with the focus when it is the current row of a focused view.
void UniformListView::paintEvent(QPaintEvent* event) {
    const int rows = Rows();
    if (rows == 0) return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QPainter painter(viewport());
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QStyle::State state = option.state;
    const int first = std::max(0, RowAtContentsY(event->rect().top() + verticalOffset()));
    const int last = std::min(rows - 1, RowAtContentsY(event->rect().bottom() + verticalOffset()));
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = Row(row);
        option.rect = visualRect(index);
        option.state = state & ~QStyle::State_MouseOver;
        if (selectionModel()->isSelected(index)) option.state |= QStyle::State_Selected;
        if (state & QStyle::State_Enabled) {
            const bool enabled = (model()->flags(index) & Qt::ItemIsEnabled) != 0;
            if (!enabled) option.state &= ~QStyle::State_Enabled;
            option.palette.setCurrentColorGroup(enabled ? QPalette::Normal : QPalette::Disabled);
        }
        if (focus && index == current) {
            option.state |= QStyle::State_HasFocus;
            if (this->state() == EditingState) option.state |= QStyle::State_Editing;
        }
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

}  // namespace norvanta::qt
