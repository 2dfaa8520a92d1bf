// The search field over the map, driven by real keys and clicks: Ctrl+K reaches it from anywhere, the results show
// as the letters are typed, Up, Down, Return and a click choose, Escape closes then empties, and a chosen result
// leaves the focus in its list.
#include "data/places.h"
#include "platform/qt/qt_result_delegate.h"
#include "platform/qt/qt_search_field.h"
#include "tests/qt/qt_test_support.h"
#include "ui/main_window.h"
#include "ui/search_texts.h"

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
        places->Search();  // as the program makes it once the window is shown, before a person types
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

// The field lies beside the Find buttons, off the map; the list opens above it, inside the window, where a full list
// of 12 rows fits too; the window keeps its size.
TEST_F(SearchKeys, LiesBesideTheButtonsAndTheWindowKeepsItsSize) {
    Press(Qt::CTRL | Qt::Key_K);
    Type("a");
    ASSERT_TRUE(List().isVisible());
    EXPECT_FALSE(QRect(0, 0, 500, 454).intersects(Field().geometry()));
    EXPECT_EQ(Field().geometry().top(), toolkit.Widget(Control::FindNextButton).geometry().top());
    EXPECT_GT(Field().geometry().left(), toolkit.Widget(Control::FindNextButton).geometry().right());
    EXPECT_TRUE(toolkit.Window().rect().contains(List().geometry()));
    EXPECT_LT(List().geometry().bottom(), Field().geometry().top());
    EXPECT_GT(List().geometry().bottom() - 12 * List().sizeHintForRow(0) - 2 * List().frameWidth(), 0);
    EXPECT_EQ(toolkit.Window().size(), QSize(503, 703));
    EXPECT_EQ(Field().placeholderText(), QStringLiteral("Cerca un luogo (Ctrl+K)"));
}

// The search's index is made on another thread once the window is shown; a letter typed sooner answers at once with
// a line that says the results are coming, and they come once the index is made.
class SearchBeforeItsIndex : public ::testing::Test, private norvanta::test::ApplicationFirst {
protected:
    SearchBeforeItsIndex() {
        window.Open();
        norvanta::support::MakeActive(toolkit.Window());
        QTest::keyClick(toolkit.Window().windowHandle(), Qt::Key_K, Qt::ControlModifier);
        // To the field itself, which spins no event loop: what follows the index's making cannot come in between.
        QTest::keyClick(&toolkit.SearchBox(), 'a');
    }
    QListWidget& List() const { return toolkit.SearchBox().ResultList(); }

    const std::shared_ptr<const norvanta::data::Places> places = std::make_shared<const norvanta::data::Places>(
        std::vector<norvanta::data::PlaceRow>{{"Nord", "Val Tèrmia", "Ossa", "Abriola"}});
    norvanta::qt::QtToolkit toolkit;
    norvanta::ui::MainWindow window{toolkit, places};
};

TEST_F(SearchBeforeItsIndex, SaysTheResultsAreComingThenShowsThem) {
    ASSERT_TRUE(List().isVisible());
    ASSERT_EQ(List().count(), 1);
    EXPECT_EQ(List().item(0)->text(), QStringLiteral("Ricerca in preparazione…"));
    EXPECT_FALSE(List().item(0)->flags().testFlag(Qt::ItemIsSelectable));
    EXPECT_TRUE(QTest::qWaitFor([this] { return List().item(0)->flags().testFlag(Qt::ItemIsSelectable); }, 30'000));
    EXPECT_EQ(List().count(), 3);
    EXPECT_EQ(List().item(0)->text(), QStringLiteral("Abriola, Ossa, Val Tèrmia, Nord"));
}

// Once closed, the list stays closed when the index is made.
TEST_F(SearchBeforeItsIndex, LeavesAListClosedMeanwhileClosed) {
    QTest::keyClick(toolkit.Window().windowHandle(), Qt::Key_Escape);
    ASSERT_FALSE(List().isVisible());
    ASSERT_TRUE(QTest::qWaitFor([this] { return places->SearchIfMade() != nullptr; }, 30'000));
    QTest::qWait(100);  // for what follows the index's making, which comes as an event
    EXPECT_FALSE(List().isVisible());
    QTest::keyClick(toolkit.Window().windowHandle(), 'b');
    EXPECT_EQ(List().count(), 1);  // Abriola, which holds "ab"
}

// The list paints a result's bold parts in bold: more ink than the same text painted plain. Its items keep their plain
// texts; the parts ride along as ranges of them.
TEST(ResultList, PaintsTheBoldPartsBold) {
    norvanta::test::EnsureApplication();
    const norvanta::ui::ResultLine plain{"Città, Abrà, Umbria, Sud", {}};
    const norvanta::ui::ResultLine bold{plain.text, {{0, 6}, {8, 13}}};
    EXPECT_EQ(norvanta::qt::BoldRanges(bold), (QVariantList{QPoint(0, 5), QPoint(7, 11)}));

    QWidget window;
    norvanta::qt::QtSearchField field(window, QApplication::font());
    using norvanta::data::Message;
    field.ShowResults({{Message::Verbatim(plain.text), plain.bold}, {Message::Verbatim(bold.text), bold.bold}},
                      norvanta::ui::kNothingFound);
    QListWidget& list = field.ResultList();
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("Città, Abrà, Umbria, Sud"));
    window.resize(500, 454);
    window.show();
    const QImage painted = list.viewport()->grab().toImage();
    const auto ink = [&](int row) {
        const QRect rect = list.visualItemRect(list.item(row));
        int dark = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                dark += qGray(painted.pixel(x * painted.width() / list.viewport()->width(),
                                            y * painted.height() / list.viewport()->height())) < 128;
        return dark;
    };
    EXPECT_GT(ink(1), ink(0) * 11 / 10);
}

}  // namespace
