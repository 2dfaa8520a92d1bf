// The window's keys, pressed for real: Ctrl+F and F3 act as moving the focus to Find and Find next and clicking it,
// so Find searches the list the person was in; Ctrl+Q and Ctrl+W close the window.
#include "data/places.h"
#include "tests/qt/qt_test_support.h"
#include "ui/main_window.h"

#include <QWindow>

#include <memory>

namespace {

using norvanta::data::Level;

class WindowKeys : public ::testing::Test, private norvanta::test::ApplicationFirst {
protected:
    WindowKeys() {
        window.Open();
        Activate();
    }

    void Activate() { norvanta::support::MakeActive(toolkit.Window()); }

    void Press(QKeyCombination key, const QString& answer = {}) {
        dialogs.push_back(norvanta::test::PressAnswering(toolkit.Window(), key, answer));
        if (dialogs.back().empty()) dialogs.pop_back();
    }

    std::string Text(Level level) { return toolkit.ListBox(level).Text(); }

    const std::shared_ptr<const norvanta::data::Places> places = std::make_shared<const norvanta::data::Places>(
        std::vector<norvanta::data::PlaceRow>{{"Nord", "Alpina", "Bora", "Ardo"},
                                              {"Nord", "Alpina", "Bora", "Riva"},
                                              {"Sud", "Marina", "Porto", "Rivoli"}});
    norvanta::qt::QtToolkit toolkit;
    norvanta::ui::MainWindow window{toolkit, places};
    std::vector<std::string> dialogs;
};

TEST_F(WindowKeys, CtrlFSearchesTheListThePersonIsInAndF3StepsToTheNextHit) {
    norvanta::support::ClickCentre(*toolkit.ListBox(Level::City).lineEdit());
    Press(Qt::CTRL | Qt::Key_F, "riv");
    EXPECT_EQ(dialogs, std::vector<std::string>{"Trova una città"});
    EXPECT_EQ(Text(Level::City), "Riva");
    EXPECT_EQ(Text(Level::Zone), "Nord");
    EXPECT_EQ(QApplication::focusWidget(), &toolkit.Widget(norvanta::ui::Control::FindButton));

    Press(Qt::Key_F3);
    EXPECT_EQ(Text(Level::City), "Rivoli");
    EXPECT_EQ(Text(Level::Zone), "Sud");
    EXPECT_EQ(QApplication::focusWidget(), &toolkit.Widget(norvanta::ui::Control::FindNextButton));
    Press(Qt::Key_F3);
    EXPECT_EQ(dialogs, (std::vector<std::string>{"Trova una città", "Altra città non trovata"}));
}

// As with clicks: leaving Find for Find next forgets the list left before, so Ctrl+F then asks nothing until the
// person has been in a list again.
TEST_F(WindowKeys, CtrlFAfterF3AsksNothingUntilAListIsVisited) {
    Press(Qt::CTRL | Qt::Key_F, "d");
    EXPECT_EQ(Text(Level::Zone), "Nord");
    Press(Qt::Key_F3);
    EXPECT_EQ(Text(Level::Zone), "Sud");
    Press(Qt::CTRL | Qt::Key_F, "nord");
    EXPECT_EQ(dialogs, std::vector<std::string>{"Trova una zona"});
    norvanta::support::ClickCentre(*toolkit.ListBox(Level::Region).lineEdit());
    Press(Qt::CTRL | Qt::Key_F, "alp");
    EXPECT_EQ(dialogs, (std::vector<std::string>{"Trova una zona", "Trova una regione"}));
    EXPECT_EQ(Text(Level::Region), "Alpina");
}

TEST_F(WindowKeys, CtrlQAndCtrlWCloseTheWindow) {
    for (QKeyCombination key : {Qt::CTRL | Qt::Key_Q, Qt::CTRL | Qt::Key_W}) {
        toolkit.Show();
        Activate();
        ASSERT_TRUE(toolkit.Window().isVisible());
        QTest::keyClick(toolkit.Window().windowHandle(), key.key(), key.keyboardModifiers());
        EXPECT_FALSE(toolkit.Window().isVisible()) << key.toCombined();
    }
}

}  // namespace
