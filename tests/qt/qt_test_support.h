// Shared by the Qt tests: one QApplication for the whole test program, a record of the events the toolkit
// raises, and the window shown with a person's actions on it (those of the Qt scenario stage).
#pragma once

#include "platform/qt/qt_combo_box.h"
#include "platform/qt/qt_toolkit.h"
#include "tools/scenario/qt_input.h"
#include "ui/toolkit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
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

    void Click(ui::Control Which) { scenario::ClickCentre(Toolkit.Widget(Which)); }

    // A click on the list's text field: takes the focus without opening the list.
    void ClickText(ui::Control Which) { scenario::ClickCentre(*List(Which).lineEdit()); }

    QAbstractItemView& OpenList(ui::Control Which) { return scenario::OpenList(List(Which)); }

    // Opens the list and clicks its item at Row.
    void PickRow(ui::Control Which, int Row)
    {
        scenario::OpenList(List(Which));
        scenario::ClickItem(List(Which), Row);
    }

    void Key(ui::Control Which, Qt::Key Pressed) { QTest::keyClick(&Toolkit.Widget(Which), Pressed); }

    ui::QtToolkit Toolkit;
    EventLog Events;
};

}  // namespace qt_test
