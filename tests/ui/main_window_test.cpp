// What the scenarios cannot show: that the window is shown only once it is filled, and what the search field says
// while its index is still being made.
#include "ui/main_window.h"
#include "platform/memory/memory_toolkit.h"
#include "tests/data/places_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using norvanta::data::Level;
using testing::ElementsAre;

TEST(MainWindowTest, OpenFillsTheListsThenShowsTheWindow) {
    const auto places = std::make_shared<const norvanta::data::Places>(
        norvanta::test::MakePlaces({{"Nord", "Alpina", "Bora", "Ardo"}, {"Sud", "Marina", "Porto", "Riva"}}));
    norvanta::memory::MemoryToolkit toolkit;
    norvanta::ui::MainWindow window(toolkit, places);
    EXPECT_FALSE(toolkit.Shown());
    EXPECT_TRUE(toolkit.List(Level::Zone).Items().empty());
    window.Open();
    EXPECT_TRUE(toolkit.Shown());
    EXPECT_EQ(toolkit.Focused(), norvanta::ui::Control::ZoneList);
    EXPECT_THAT(toolkit.List(Level::Zone).Items(), ElementsAre("Nord", "Sud"));
    EXPECT_THAT(toolkit.List(Level::City).Items(), ElementsAre("Ardo", "Riva"));
}

// A text typed before the search's index is made is answered at once: the results are coming. They come once the
// work that makes the index has run, unless the list was closed meanwhile; a failed making is tried again by the next
// text typed.
TEST(MainWindowTest, SearchSaysItsResultsAreComingUntilItsIndexIsMade) {
    const auto places = std::make_shared<const norvanta::data::Places>(
        norvanta::test::MakePlaces({{"Nord", "Alpina", "Bora", "Ardo"}, {"Sud", "Marina", "Porto", "Riva"}}));
    norvanta::memory::MemoryToolkit toolkit;
    norvanta::ui::MainWindow window(toolkit, places);
    window.Open();
    toolkit.MoveFocus(norvanta::ui::Control::SearchField);
    toolkit.TypeSearch("ar");
    EXPECT_TRUE(toolkit.Search().ResultsShown());
    EXPECT_TRUE(toolkit.Search().Lines().empty());
    EXPECT_EQ(toolkit.Search().None(), "Ricerca in preparazione…");
    EXPECT_EQ(places->SearchIfMade(), nullptr);
    toolkit.TypeSearch("ard");  // the index is asked for once
    EXPECT_EQ(toolkit.FinishBackgroundWork(), 1);
    EXPECT_THAT(toolkit.Search().Lines(), ElementsAre(norvanta::ui::ResultLine{"Ardo, Bora, Alpina, Nord", {{0, 3}}}));

    const auto closed = std::make_shared<const norvanta::data::Places>(
        norvanta::test::MakePlaces({{"Nord", "Alpina", "Bora", "Ardo"}}));
    norvanta::memory::MemoryToolkit again;
    norvanta::ui::MainWindow other(again, closed);
    other.Open();
    again.MoveFocus(norvanta::ui::Control::SearchField);
    again.TypeSearch("ar");
    again.MoveFocus(norvanta::ui::Control::ZoneList);
    EXPECT_EQ(again.FinishBackgroundWork(), 1);
    EXPECT_FALSE(again.Search().ResultsShown());
}

}  // namespace
