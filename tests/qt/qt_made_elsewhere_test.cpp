// The window while the places' indexes and the lists' order are made on another thread (QtToolkit::MadeElsewhere):
// it waits for neither. A key typed meanwhile is held, with a busy pointer, and handled in turn once the indexes are
// made, and a letter typed into the search field, which answers by itself, goes through unless something is held
// before it; a list whose items are not ready shows one line that says they are coming, which cannot be picked, then
// its items once they are ready, its text kept. This thread stands in for the other: it makes what the other would,
// then says so.
#include "platform/qt/qt_item_order.h"
#include "platform/qt/qt_search_field.h"
#include "tests/data/places_fixture.h"
#include "tests/qt/qt_test_support.h"

#include <QCursor>
#include <QGuiApplication>

#include <future>
#include <memory>

namespace {

using norvanta::data::Level;
using Strings = std::vector<std::string>;

TEST(MadeElsewhere, TheWindowWaitsForNothingMadeOnAnotherThread) {
    norvanta::test::EnsureApplication();
    const auto places = std::make_shared<const norvanta::data::Places>(
        norvanta::test::MakePlaces({{"Sud", "Isole", "Is", "b"}, {"Nord", "Alpina", "Bora", "Ardo"}}));
    norvanta::qt::QtToolkit toolkit;
    norvanta::test::EventLog events(toolkit);
    toolkit.Connect(events);
    std::promise<std::shared_ptr<const norvanta::data::ListOrder>> order;
    std::promise<void> indexesMade, everythingMade;
    toolkit.UseListOrder(order.get_future().share());
    toolkit.MadeElsewhere(indexesMade.get_future().share(), everythingMade.get_future().share());
    norvanta::qt::QtComboBox& zones = toolkit.ListBox(Level::Zone);
    zones.Fill(norvanta::data::ListItems::AllOf(places, Level::Zone));
    toolkit.Show();
    norvanta::support::MakeActive(toolkit.Window());

    ASSERT_EQ(zones.count(), 1);
    EXPECT_EQ(zones.itemText(0).toStdString(), "Caricamento in corso…");
    EXPECT_EQ(zones.model()->flags(zones.model()->index(0, 0)), Qt::NoItemFlags);
    // The search field answers by itself: typing into it goes through, until something else is held.
    QTest::keyClicks(&toolkit.SearchBox(), QStringLiteral("a"));
    EXPECT_EQ(toolkit.SearchBox().text().toStdString(), "a");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    events.Take();
    QTest::keyClicks(&zones, QStringLiteral("N"));
    QTest::keyClicks(&toolkit.SearchBox(), QStringLiteral("b"));
    EXPECT_EQ(toolkit.SearchBox().text().toStdString(), "a");
    EXPECT_EQ(zones.Text(), "");
    EXPECT_EQ(events.Take(), Strings{});
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);

    for (Level level : norvanta::data::kLevels) places->Runs(level);
    indexesMade.set_value();
    ASSERT_TRUE(QTest::qWaitFor([&zones] { return zones.Text() == "N"; }));
    ASSERT_TRUE(QTest::qWaitFor([&toolkit] { return toolkit.SearchBox().text() == QStringLiteral("ab"); }));
    const Strings handedOver = events.Take();  // in the order they came
    ASSERT_FALSE(handedOver.empty());
    EXPECT_EQ(handedOver.front(), "Change cmbZona");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(zones.ItemsComing());

    const std::shared_ptr<const norvanta::data::ListOrder> made = norvanta::qt::MakeListOrder(places);
    made->Prepare(Level::Zone);
    order.set_value(made);
    ASSERT_TRUE(QTest::qWaitFor([&zones] { return !zones.ItemsComing(); }));
    EXPECT_EQ(zones.count(), 2);
    EXPECT_EQ(zones.itemText(0).toStdString(), "Nord");
    EXPECT_EQ(zones.Text(), "N");
    EXPECT_EQ(events.Take(), Strings{});
    everythingMade.set_value();
}

}  // namespace
