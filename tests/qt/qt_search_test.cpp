// The search field over the map, driven by real keys and clicks: Ctrl+K reaches it from anywhere, the results show
// as the letters are typed, Up, Down, Return and a click choose, Escape closes then empties, and a chosen result
// leaves the focus in its list.
#include "data/places.h"
#include "platform/qt/qt_search_field.h"
#include "tests/qt/qt_test_support.h"
#include "ui/main_window.h"

#include <QListWidget>
#include <QToolButton>
#include <QWindow>

#include <memory>

namespace {

using norvanta::data::Level;
using norvanta::ui::Control;

class SearchKeys : public ::testing::Test, private norvanta::test::ApplicationFirst {
protected:
    SearchKeys() {
        window.Open();
        norvanta::support::MakeActive(toolkit.Window());
    }

    // Keys go to the window as the window system sends them: shortcuts first, then the widget with the focus.
    void Press(QKeyCombination key) {
        QTest::keyClick(toolkit.Window().windowHandle(), key.key(), key.keyboardModifiers());
    }
    void Type(const char* letters) {
        for (; *letters != '\0'; ++letters) QTest::keyClick(toolkit.Window().windowHandle(), *letters);
    }

    std::vector<std::string> Shown() const {
        std::vector<std::string> rows;
        if (!List().isVisible()) return rows;
        for (int row = 0; row < List().count(); ++row) rows.push_back(List().item(row)->text().toStdString());
        return rows;
    }
    std::array<std::string, 4> Texts() {
        return {toolkit.ListBox(Level::Zone).Text(), toolkit.ListBox(Level::Region).Text(),
                toolkit.ListBox(Level::Province).Text(), toolkit.ListBox(Level::City).Text()};
    }
    QWidget* Focused() const { return QApplication::focusWidget(); }
    norvanta::qt::QtSearchField& Field() const { return toolkit.SearchBox(); }
    QListWidget& List() const { return Field().ResultList(); }

    const std::shared_ptr<const norvanta::data::Places> places = std::make_shared<const norvanta::data::Places>(
        std::vector<norvanta::data::PlaceRow>{{"Nord", "Val Tèrmia", "Ossa", "Abriola"},
                                              {"Nord", "Val Tèrmia", "Ossa", "Castel Abrico"},
                                              {"Sud", "Umbria", "Perla", "Abriola"},
                                              {"Sud", "Umbria", "Perla", "Fabro"}});
    norvanta::qt::QtToolkit toolkit;
    norvanta::ui::MainWindow window{toolkit, places};
};

TEST_F(SearchKeys, CtrlKThenLettersThenDownAndReturnShowThePlace) {
    ASSERT_EQ(Focused(), &toolkit.Widget(Control::ZoneList));
    Press(Qt::CTRL | Qt::Key_K);
    ASSERT_EQ(Focused(), &Field());
    Type("a");
    EXPECT_EQ(Shown().size(), 8u);  // every name holds an a
    Type("br");
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"Abriola, Ossa, Val Tèrmia, Nord", "Abriola, Perla, Umbria, Sud",
                                        "Castel Abrico, Ossa, Val Tèrmia, Nord", "Fabro, Perla, Umbria, Sud"}));
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    Press(Qt::Key_Up);
    Press(Qt::Key_Down);
    EXPECT_EQ(List().currentRow(), 1);
    Press(Qt::Key_Return);
    // The second Abriola, not the first that a pick of the city would show.
    EXPECT_EQ(Texts(), (std::array<std::string, 4>{"Sud", "Umbria", "Perla", "Abriola"}));
    EXPECT_EQ(Focused(), &toolkit.Widget(Control::CityList));
    EXPECT_FALSE(List().isVisible());
    EXPECT_EQ(Field().text(), QStringLiteral("abr"));
}

// Ctrl+K from the city list selects the text typed before, which the next letter replaces.
TEST_F(SearchKeys, ReturnWithNoneHighlightedChoosesTheFirst) {
    Press(Qt::CTRL | Qt::Key_K);
    Type("abr");
    Press(Qt::Key_Return);
    ASSERT_EQ(Focused(), &toolkit.Widget(Control::CityList));
    Press(Qt::CTRL | Qt::Key_K);
    EXPECT_EQ(Field().selectedText(), QStringLiteral("abr"));
    Type("umbria");
    Press(Qt::Key_Return);
    EXPECT_EQ(Texts(), (std::array<std::string, 4>{"Sud", "Umbria", "", ""}));
    EXPECT_EQ(Focused(), &toolkit.Widget(Control::RegionList));
}

TEST_F(SearchKeys, EscapeClosesTheListThenEmptiesTheField) {
    Press(Qt::CTRL | Qt::Key_K);
    Type("fab");
    ASSERT_TRUE(List().isVisible());
    Press(Qt::Key_Escape);
    EXPECT_FALSE(List().isVisible());
    EXPECT_EQ(Field().text(), QStringLiteral("fab"));
    Press(Qt::Key_Return);  // with the list closed, nothing is chosen
    EXPECT_EQ(Focused(), &Field());
    Press(Qt::Key_Escape);
    EXPECT_EQ(Field().text(), QString());
    Type("f");
    EXPECT_EQ(Shown().size(), 1u);
    Press(Qt::Key_Backspace);
    EXPECT_FALSE(List().isVisible());
}

TEST_F(SearchKeys, NothingFoundIsSaidAndCannotBeChosen) {
    Press(Qt::CTRL | Qt::Key_K);
    Type("zzz");
    EXPECT_EQ(Shown(), std::vector<std::string>{"Nessun luogo trovato"});
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    norvanta::support::ClickAt(*List().viewport(), List().visualItemRect(List().item(0)).center());
    EXPECT_EQ(Focused(), &Field());
    EXPECT_EQ(Texts(), (std::array<std::string, 4>{"", "", "", ""}));
}

TEST_F(SearchKeys, AClickChoosesAndTheClearButtonEmpties) {
    norvanta::support::ClickCentre(Field());
    ASSERT_EQ(Focused(), &Field());
    Type("perla");
    ASSERT_EQ(Shown().front(), "Perla, Umbria, Sud (provincia)");
    norvanta::support::ClickAt(*List().viewport(), List().visualItemRect(List().item(0)).center());
    EXPECT_EQ(Texts(), (std::array<std::string, 4>{"Sud", "Umbria", "Perla", ""}));
    EXPECT_EQ(Focused(), &toolkit.Widget(Control::ProvinceList));

    norvanta::support::ClickCentre(Field());
    Type("x");
    ASSERT_TRUE(List().isVisible());
    QToolButton* clear = Field().findChild<QToolButton*>();
    ASSERT_NE(clear, nullptr);
    norvanta::support::ClickCentre(*clear);
    EXPECT_EQ(Field().text(), QString());
    EXPECT_FALSE(List().isVisible());
}

// The field and a full list lie inside the map's area, above the lists; the window keeps its size.
TEST_F(SearchKeys, LiesOverTheMapAndTheWindowKeepsItsSize) {
    Press(Qt::CTRL | Qt::Key_K);
    Type("a");
    const QRect map(0, 0, 500, 454);
    EXPECT_TRUE(map.contains(Field().geometry()));
    EXPECT_TRUE(map.contains(List().geometry()));
    EXPECT_LT(List().geometry().bottom(), toolkit.Widget(Control::ZoneList).geometry().top());
    EXPECT_EQ(toolkit.Window().size(), QSize(503, 703));
    EXPECT_EQ(Field().placeholderText(), QStringLiteral("Cerca un luogo (Ctrl+K)"));
}

}  // namespace
