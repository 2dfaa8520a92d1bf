/*
 * Paints a search result as the style would, but with its text drawn by a QTextLayout so that
 * parts of it can be bold. BoldRanges turns a line's byte spans into UTF-16 ranges that ride on
 * the item under kBoldRole. paint reads them back, measures the line and, if it is too wide, cuts
 * it and shortens the ranges to match.
 */
#include "platform/qt/qt_result_delegate.h"

#include "platform/qt/qt_text.h"

#include <QApplication>
#include <QPainter>
#include <QPoint>
#include <QTextLayout>

#include <algorithm>

namespace norvanta::qt {

QVariantList BoldRanges(const ui::ResultLine& line) {
    const std::string_view text = line.text;
    QVariantList ranges;
    for (const data::TextSpan& part : line.bold) {
        // Offsets come from converting each prefix, so multi-byte characters count once. For
        // "Città" with bytes 0 to 6 bold, the range is QPoint(0, 5).
        const auto first = static_cast<int>(ToQt(text.substr(0, part.first)).size());
        ranges.append(
            QPoint(first, first + static_cast<int>(ToQt(text.substr(part.first, part.end - part.first)).size())));
    }
    return ranges;
}

void QtResultDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    QString text = item.text;
    // The style then draws the background, selection and focus but no text, so the layout's text
    // is not drawn twice.
    item.text.clear();
    const QWidget* widget = item.widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    // The text where the style puts an item's text, inside the margin it keeps.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect area =
        style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget).adjusted(margin, 0, -margin, 0);
    QFont bold = item.font;
    bold.setBold(true);
    QList<QTextLayout::FormatRange> formats;
    for (const QVariant& range : index.data(kBoldRole).toList()) {
        const QPoint part = range.toPoint();
        QTextLayout::FormatRange format;
        format.start = part.x();
        format.length = part.y() - part.x();
        format.format.setFont(bold);
        formats.append(format);
    }
    QTextLayout layout(text, item.font);
    layout.setFormats(formats);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (line.naturalTextWidth() > area.width()) {
        // Cut as if all of it were bold, which is the widest it can be, and the parts past the cut dropped.
        text = QFontMetrics(bold).elidedText(text, Qt::ElideRight, area.width());
        const int kept = static_cast<int>(text.size()) - 1;  // before the ellipsis
        // The ranges are clamped to what survived the cut. With kept 10, a range starting at 8
        // with length 5 keeps length 2, and one starting at 12 keeps length 0.
        for (QTextLayout::FormatRange& format : formats)
            format.length = std::clamp(kept - format.start, 0, format.length);
        layout.setText(text);
        layout.setFormats(formats);
        layout.beginLayout();
        line = layout.createLine();
        layout.endLayout();
    }
    painter->save();
    const bool selected = (item.state & QStyle::State_Selected) != 0;
    const QPalette::ColorGroup group =
        (item.state & QStyle::State_Enabled) != 0 ? QPalette::Normal : QPalette::Disabled;
    painter->setPen(item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    // The single line is centred vertically in the text area.
    layout.draw(painter, QPointF(area.left(), area.top() + (area.height() - line.height()) / 2));
    painter->restore();
}

}  // namespace norvanta::qt
