// A person's mouse and keyboard on the real Qt widgets, through Qt Test's events: shared by the Qt scenario
// stage, the Qt tests and the benchmarks' frame probe, so that all of them act on the window the same way.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include <stdexcept>

namespace norvanta::support {

// Makes window the active window and waits until it is; throws when it does not become active.
inline void MakeActive(QWidget& window) {
    if (QApplication::activeWindow() == &window) return;
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) throw std::runtime_error("the window did not become active");
}

// Moves the mouse to spot of target, then clicks there.
inline void ClickAt(QWidget& target, QPoint spot) {
    QTest::mouseMove(&target, spot);
    QTest::mouseClick(&target, Qt::LeftButton, Qt::NoModifier, spot);
}

inline void ClickCentre(QWidget& target) { ClickAt(target, target.rect().center()); }

// Types one character into target: a key press when a key can carry it (a printable character of the Basic
// Multilingual Plane), otherwise what an input method commits.
inline void TypeCharacter(QWidget& target, char32_t character) {
    const QString text = QString::fromUcs4(&character, 1);
    if (text.size() == 1 && text.front().isPrint()) {
        QTest::sendKeyEvent(QTest::Click, &target, Qt::Key_unknown, text, Qt::NoModifier);
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(&target, &commit);
}

inline void TypeText(QWidget& target, const QString& text) {
    for (char32_t character : text.toUcs4()) TypeCharacter(target, character);
}

// Where a click opens list: the middle of its arrow.
inline QPoint ArrowSpot(QComboBox& list) {
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.editable = list.isEditable();
    option.subControls = QStyle::SC_All;
    return list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &list).center();
}

// Opens list with a click on its arrow, which also gives it the focus. Returns the open list's view.
inline QAbstractItemView& OpenList(QComboBox& list) {
    QTest::mouseClick(&list, Qt::LeftButton, Qt::NoModifier, ArrowSpot(list));
    if (!list.view()->isVisible()) throw std::runtime_error(list.objectName().toStdString() + " did not open its list");
    return *list.view();
}

// Scrolls list's open list to the item at row and rests the mouse on it; returns the item's spot on the open
// list's viewport. The open list takes a click only once the mouse has moved in it, and the mouse may already
// rest on the item's spot from an earlier pick: it comes in from the side.
inline QPoint PointAtItem(QComboBox& list, int row) {
    QAbstractItemView& popup = *list.view();
    const QModelIndex item = popup.model()->index(row, list.modelColumn());
    popup.scrollTo(item);
    const QPoint spot = popup.visualRect(item).center();
    QTest::mouseMove(popup.viewport(), spot - QPoint(spot.x() / 2, 0));
    QTest::mouseMove(popup.viewport(), spot);
    return spot;
}

// Clicks the item at row of list's open list.
inline void ClickItem(QComboBox& list, int row) {
    QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, Qt::NoModifier, PointAtItem(list, row));
}

}  // namespace norvanta::support
