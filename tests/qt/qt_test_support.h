// Shared by the Qt tests: one QApplication for the whole test program, a record of the events the toolkit
// raises, and the window shown with a person's actions on it (those of the Qt scenario stage).
#pragma once

#include "platform/qt/qt_combo_box.h"
#include "platform/qt/qt_toolkit.h"
#include "support/qt_input.h"
#include "tests/support/list_items_fixture.h"
#include "ui/toolkit.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace norvanta::test {

// Made on first use and kept for the life of the test program: Qt allows one at a time, and every widget
// needs it.
inline void EnsureApplication() {
    static int argc = 1;
    static char name[] = "norvanta-qt-test";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
}

// Each event as "Click cmbZona \"text\"", "Change cmbZona", "LostFocus cmdTrova", "SearchEdited \"text\"" or
// "ResultChosen 2", named after the widget; a list's Click and the search field's edit carry the text they held
// when it was raised.
class EventLog final : public norvanta::ui::WindowEvents {
public:
    explicit EventLog(norvanta::qt::QtToolkit& toolkit) : mToolkit(toolkit) {}
    void Click(norvanta::ui::Control control) override {
        std::string line = "Click " + NameOf(control);
        if (const std::optional<norvanta::data::Level> list = norvanta::ui::LevelOf(control))
            line += " \"" + mToolkit.List(*list).Text() + "\"";
        mEvents.push_back(line);
    }
    void Change(norvanta::data::Level list) override {
        mEvents.push_back("Change " + NameOf(norvanta::ui::ListOf(list)));
    }
    void LostFocus(norvanta::ui::Control control) override { mEvents.push_back("LostFocus " + NameOf(control)); }
    void SearchEdited() override { mEvents.push_back("SearchEdited \"" + mToolkit.Search().Text() + "\""); }
    void ResultChosen(int result) override { mEvents.push_back("ResultChosen " + std::to_string(result)); }
    void MapClick(const norvanta::ui::MapPlace& place) override { mEvents.push_back("MapClick " + place.name); }
    void MapDotClick(int row) override { mEvents.push_back("MapDotClick " + std::to_string(row)); }
    // The events raised since the last call.
    std::vector<std::string> Take() { return std::exchange(mEvents, {}); }

private:
    std::string NameOf(norvanta::ui::Control control) const {
        return mToolkit.Widget(control).objectName().toStdString();
    }

    norvanta::qt::QtToolkit& mToolkit;
    std::vector<std::string> mEvents;
};

// Presses key on window, answers the input dialog it opens with answer, or closes the message box it opens, and
// makes window active again. Returns the dialog's title; empty when none opened. The key reaches the window
// through the event loop, so the dialog is watched for until the key has been handled.
inline std::string PressAnswering(QWidget& window, QKeyCombination key, const QString& answer = {}) {
    std::string title;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, &watch, [&watch, &title, answer] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || !dialog->isVisible()) return;
        watch.stop();
        title = dialog->windowTitle().toStdString();
        if (auto* input = qobject_cast<QInputDialog*>(dialog)) {
            norvanta::support::TypeText(*input->findChild<QLineEdit*>(), answer);
            norvanta::support::ClickCentre(*input->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
        } else {
            static_cast<QDialog*>(dialog)->accept();
        }
    });
    watch.start();
    QTest::keyClick(window.windowHandle(), key.key(), key.keyboardModifiers());
    QCoreApplication::processEvents();
    norvanta::support::MakeActive(window);
    return title;
}

struct ApplicationFirst {
    ApplicationFirst() { EnsureApplication(); }
};

// The window shown and active, with its events logged.
class ShownWindow : public ::testing::Test, private ApplicationFirst {
protected:
    ShownWindow() : events(toolkit) {
        toolkit.Connect(events);
        toolkit.Show();
        Activate();
    }

    void Activate() { norvanta::support::MakeActive(toolkit.Window()); }

    norvanta::qt::QtComboBox& List(norvanta::ui::Control list) { return toolkit.ListBox(*norvanta::ui::LevelOf(list)); }

    // Fills the list with items, added in the order given.
    void Fill(norvanta::ui::Control control, const std::vector<std::string>& items) {
        List(control).Fill(ItemsAdded(items));
    }

    // The items as the list shows them.
    std::vector<std::string> Items(norvanta::ui::Control control) {
        std::vector<std::string> shown;
        for (int i = 0; i < List(control).count(); ++i) shown.push_back(List(control).itemText(i).toStdString());
        return shown;
    }

    void Click(norvanta::ui::Control control) { norvanta::support::ClickCentre(toolkit.Widget(control)); }

    // A click on the list's text field: takes the focus without opening the list.
    void ClickText(norvanta::ui::Control control) { norvanta::support::ClickCentre(*List(control).lineEdit()); }

    QAbstractItemView& OpenList(norvanta::ui::Control control) { return norvanta::support::OpenList(List(control)); }

    // Opens the list and clicks its item at row.
    void PickRow(norvanta::ui::Control control, int row) {
        norvanta::support::OpenList(List(control));
        norvanta::support::ClickItem(List(control), row);
    }

    void Key(norvanta::ui::Control control, Qt::Key pressed) { QTest::keyClick(&toolkit.Widget(control), pressed); }

    norvanta::qt::QtToolkit toolkit;
    EventLog events;
};

}  // namespace norvanta::test
