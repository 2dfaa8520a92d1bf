// Shared by the Qt tests: one QApplication for the whole test program, a record of the events the toolkit
// raises, and a person's mouse and keyboard actions on the real widgets.
#pragma once

#include "platform/qt/qt_combo_box.h"
#include "platform/qt/qt_toolkit.h"
#include "ui/toolkit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qt_test {

// Made on first use and kept for the life of the test program: Qt allows one at a time, and every widget
// needs it.
inline void EnsureApplication()
{
    static int Argc = 1;
    static char Name[] = "norvanta-qt-test";
    static char* Argv[] = {Name, nullptr};
    static QApplication* Application = new QApplication(Argc, Argv);
    (void)Application;
}

// Each event as "Click cmbZona \"text\"", "Change cmbZona" or "LostFocus cmdTrova"; a list's Click carries the
// text the list held when it was raised.
class EventLog final : public ui::FormEvents {
public:
    explicit EventLog(ui::Toolkit& Window) : mWindow(Window) {}
    void Click(ui::Control Which) override
    {
        std::string Line = "Click " + std::string(ui::ControlName(Which));
        if (ui::IsList(Which))
            Line += " \"" + mWindow.List(Which).Text() + "\"";
        mEvents.push_back(Line);
    }
    void Change(ui::Control Which) override { mEvents.push_back("Change " + std::string(ui::ControlName(Which))); }
    void LostFocus(ui::Control Which) override
    {
        mEvents.push_back("LostFocus " + std::string(ui::ControlName(Which)));
    }
    // The events raised since the last call.
    std::vector<std::string> Take() { return std::exchange(mEvents, {}); }

private:
    ui::Toolkit& mWindow;
    std::vector<std::string> mEvents;
};

struct ApplicationFirst {
    ApplicationFirst() { EnsureApplication(); }
};

// The window shown and active, with its events logged.
class ShownWindow : public ::testing::Test, private ApplicationFirst {
protected:
    ShownWindow() : Events(Toolkit)
    {
        Toolkit.Connect(Events);
        Toolkit.Show();
        Activate();
    }

    void Activate()
    {
        Toolkit.Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Toolkit.Window()));
    }

    ui::QtComboBox& List(ui::Control Which) { return Toolkit.ListBox(Which); }

    void Fill(ui::Control Which, const std::vector<std::string>& Items)
    {
        for (const std::string& Item : Items)
            List(Which).AddItem(Item);
    }

    // The items as the list shows them, once the event loop has run.
    std::vector<std::string> Items(ui::Control Which)
    {
        QCoreApplication::processEvents();
        std::vector<std::string> Shown;
        for (int i = 0; i < List(Which).count(); ++i)
            Shown.push_back(List(Which).itemText(i).toStdString());
        return Shown;
    }

    static void ClickAt(QWidget& Target, QPoint Spot)
    {
        QTest::mouseMove(&Target, Spot);
        QTest::mouseClick(&Target, Qt::LeftButton, Qt::NoModifier, Spot);
    }

    void Click(ui::Control Which) { ClickAt(Toolkit.Widget(Which), Toolkit.Widget(Which).rect().center()); }

    // A click on the list's text field: takes the focus without opening the list.
    void ClickText(ui::Control Which)
    {
        QWidget& Entry = *List(Which).lineEdit();
        ClickAt(Entry, Entry.rect().center());
    }

    // Opens the list with a click on its arrow.
    QAbstractItemView& OpenList(ui::Control Which)
    {
        ui::QtComboBox& Box = List(Which);
        QStyleOptionComboBox Option;
        Option.initFrom(&Box);
        Option.editable = true;
        Option.subControls = QStyle::SC_All;
        const QRect Arrow = Box.style()->subControlRect(QStyle::CC_ComboBox, &Option, QStyle::SC_ComboBoxArrow, &Box);
        QTest::mouseClick(&Box, Qt::LeftButton, Qt::NoModifier, Arrow.center());
        EXPECT_TRUE(Box.view()->isVisible());
        return *Box.view();
    }

    // Opens the list and clicks its item at Row.
    void PickRow(ui::Control Which, int Row)
    {
        QAbstractItemView& Popup = OpenList(Which);
        const QModelIndex Index = Popup.model()->index(Row, 0);
        Popup.scrollTo(Index);
        const QPoint Spot = Popup.visualRect(Index).center();
        QTest::mouseMove(Popup.viewport(), Spot - QPoint(Spot.x() / 2, 0));
        ClickAt(*Popup.viewport(), Spot);
    }

    void Key(ui::Control Which, Qt::Key Pressed) { QTest::keyClick(&Toolkit.Widget(Which), Pressed); }

    ui::QtToolkit Toolkit;
    EventLog Events;
};

}  // namespace qt_test
