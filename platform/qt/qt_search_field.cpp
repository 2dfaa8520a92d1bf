#include "platform/qt/qt_search_field.h"

#include "platform/qt/qt_result_delegate.h"
#include "platform/qt/qt_text.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>

#include <algorithm>

namespace norvanta::qt {

namespace {

// In pixels of the window: the field in the buttons' row, from right of Find next to the window's edge, so that
// it hides nothing of the map; the list of results opens above it, over the lists and the map's lower part, from the
// window's left margin to the field's right edge, at most kRowsShown rows high, then scrolled.
constexpr QRect kFieldPlace{337, 656, 162, 25};
constexpr int kListLeft = 8;
constexpr int kListGap = 2;
constexpr int kRowsShown = 12;

}  // namespace

QtSearchField::QtSearchField(QWidget& window, const QFont& font) : QLineEdit(&window), mList(new QListWidget(&window)) {
    setObjectName(QStringLiteral("txtCerca"));
    setPlaceholderText(ToQt(NORVANTA_TEXT("qt", "Cerca un luogo (Ctrl+K)")));
    // The field is narrow beside the buttons: in some fonts the placeholder is cut short, the tooltip says it whole.
    setToolTip(placeholderText());
    setAccessibleName(ToQt(NORVANTA_TEXT("qt", "Cerca")));
    setFont(font);
    setGeometry(kFieldPlace);

    mList->setObjectName(QStringLiteral("lstRisultati"));
    mList->setAccessibleName(ToQt(NORVANTA_TEXT("qt", "Risultati")));
    mList->setFont(font);
    mList->setFocusPolicy(Qt::NoFocus);
    mList->setUniformItemSizes(true);
    mList->setSelectionMode(QAbstractItemView::SingleSelection);
    mList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mList->setItemDelegate(new QtResultDelegate(mList));
    mList->hide();

    connect(this, &QLineEdit::textEdited, this, [this] { emit Edited(); });
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty()) setClearButtonEnabled(true);
    });
    connect(mList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = mList->row(item);
        if (row < mResultCount) emit Chosen(row);
    });
}

std::string QtSearchField::Text() const { return FromQt(text()); }

void QtSearchField::ShowResults(const std::vector<ui::FoundResult>& results, const data::Message& none) {
    mList->clear();
    mResultCount = static_cast<int>(results.size());
    for (const ui::FoundResult& result : results) {
        const ui::ResultLine line = ui::Worded(result, Translated);
        auto* item = new QListWidgetItem(ToQt(line.text), mList);
        item->setData(kBoldRole, BoldRanges(line));
    }
    const QString noneText = ToQt(none);
    if (results.empty()) {
        auto* line = new QListWidgetItem(noneText, mList);
        line->setFlags(Qt::ItemIsEnabled);
    }
    const int rows = std::min(mList->count(), kRowsShown);
    const int frame = mList->frameWidth() * 2;
    const int height = rows * mList->sizeHintForRow(0) + frame;
    mList->setGeometry(kListLeft, y() - kListGap - height, geometry().right() + 1 - kListLeft, height);
    mList->show();
    mList->raise();
    Describe(results.empty()       ? noneText
             : results.size() == 1 ? ToQt(NORVANTA_TEXT("qt", "1 risultato"))
                                   : ToQt(data::Message(NORVANTA_TEXT("qt", "%1 risultati"), results.size())));
}

void QtSearchField::HideResults() {
    mList->hide();
    mList->clear();
    mResultCount = 0;
    Describe(QString());
}

bool QtSearchField::ResultsShown() const { return !mList->isHidden(); }

void QtSearchField::Describe(const QString& count) {
    setAccessibleDescription(count);
    mList->setAccessibleDescription(count);
}

void QtSearchField::keyPressEvent(QKeyEvent* event) {
    const bool open = mList->isVisible();
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (open && mResultCount > 0) {
            const int step = event->key() == Qt::Key_Down ? 1 : -1;
            mList->setCurrentRow(std::clamp(mList->currentRow() + step, 0, mResultCount - 1));
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (open && mResultCount > 0) emit Chosen(std::max(mList->currentRow(), 0));
        return;
    case Qt::Key_Escape:
        if (open) {
            HideResults();
        } else if (!text().isEmpty()) {
            clear();
            emit Edited();
        } else {
            event->ignore();
        }
        return;
    default: QLineEdit::keyPressEvent(event);
    }
}

// The clear button shows only while the field holds text, yet making it cost the window's first frame 2.5 ms of the
// main thread's processor time offscreen and 11 ms on an X server (the style finds its picture through the icon
// theme and every image format plugin there is; medians of 15, a window whose fonts are loaded): it is put in once
// the field has been painted, at the event loop's next turn, or as soon as the field holds text if that is sooner.
void QtSearchField::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!isClearButtonEnabled()) QTimer::singleShot(0, this, [this] { setClearButtonEnabled(true); });
}

// The list closes when the focus goes elsewhere in the window or to another window, but not for the field's own
// context menu.
void QtSearchField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason) HideResults();
}

}  // namespace norvanta::qt
