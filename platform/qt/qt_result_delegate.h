// How the search field's list paints a result: its text, with the parts that show why it was found in bold. The
// parts ride on the list's items under kBoldRole, as ranges of the item's text in UTF-16 units (QPoint: first, end);
// the item's own text stays plain, and is what a screen reader reads.
#pragma once

#include "ui/toolkit.h"

#include <QStyledItemDelegate>

#include <QVariant>

namespace norvanta::qt {

inline constexpr int kBoldRole = Qt::UserRole + 1;

// The bold parts of a line, from its bytes to ranges of its text as Qt holds it: QPoints in a list, for kBoldRole.
QVariantList BoldRanges(const ui::ResultLine& line);

class QtResultDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The item as the style paints it, its text laid out with the bold parts and cut short with an ellipsis where it
    // does not fit.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace norvanta::qt
