// A person's mouse and keyboard on the real Qt widgets, through Qt Test's events: shared by the Qt scenario
// stage and the Qt tests, so both act on the window the same way.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include <stdexcept>

namespace scenario {

// Moves the mouse to Spot of Target, then clicks there.
inline void ClickAt(QWidget& Target, QPoint Spot)
{
    QTest::mouseMove(&Target, Spot);
    QTest::mouseClick(&Target, Qt::LeftButton, Qt::NoModifier, Spot);
}

inline void ClickCentre(QWidget& Target)
{
    ClickAt(Target, Target.rect().center());
}

// Types one character into Target: a key press when a key can carry it (a printable character of the Basic
// Multilingual Plane), otherwise what an input method commits.
inline void TypeCharacter(QWidget& Target, char32_t Character)
{
    const QString Text = QString::fromUcs4(&Character, 1);
    if (Text.size() == 1 && Text.front().isPrint()) {
        QTest::sendKeyEvent(QTest::Click, &Target, Qt::Key_unknown, Text, Qt::NoModifier);
        return;
    }
    QInputMethodEvent Commit;
    Commit.setCommitString(Text);
    QApplication::sendEvent(&Target, &Commit);
}

inline void TypeText(QWidget& Target, const QString& Text)
{
    for (char32_t Character : Text.toUcs4())
        TypeCharacter(Target, Character);
}

// Opens List with a click on its arrow, which also gives it the focus. Returns the open list's view.
inline QAbstractItemView& OpenList(QComboBox& List)
{
    QStyleOptionComboBox Option;
    Option.initFrom(&List);
    Option.editable = List.isEditable();
    Option.subControls = QStyle::SC_All;
    const QRect Arrow = List.style()->subControlRect(QStyle::CC_ComboBox, &Option, QStyle::SC_ComboBoxArrow, &List);
    QTest::mouseClick(&List, Qt::LeftButton, Qt::NoModifier, Arrow.center());
    if (!List.view()->isVisible())
        throw std::runtime_error(List.objectName().toStdString() + " did not open its list");
    return *List.view();
}

// Clicks the item at Row of List's open list. The open list takes a click only once the mouse has moved in
// it, and the mouse may already rest on the item's spot from an earlier pick: it comes in from the side.
inline void ClickItem(QComboBox& List, int Row)
{
    QAbstractItemView& Popup = *List.view();
    const QModelIndex Item = Popup.model()->index(Row, List.modelColumn());
    Popup.scrollTo(Item);
    const QPoint Spot = Popup.visualRect(Item).center();
    QTest::mouseMove(Popup.viewport(), Spot - QPoint(Spot.x() / 2, 0));
    ClickAt(*Popup.viewport(), Spot);
}

}  // namespace scenario
