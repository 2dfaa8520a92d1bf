// What the scenarios cannot show: that the window is shown only once it is filled, what the search field says
// while its index is still being made, and which of the rows of a city's name the map pins.
#include "ui/main_window.h"
#include "platform/memory/memory_toolkit.h"
#include "tests/data/places_fixture.h"
#include "ui/level_texts.h"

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
// A result's bold parts are in its names, wherever a language puts the names among the level's words.
TEST(MainWindowTest, AResultInWordsKeepsItsBoldPartsOnItsNames) {
    using norvanta::ui::ResultLine;
    const norvanta::ui::FoundResult region{norvanta::data::Message(norvanta::ui::kLevelTexts[1].named, "Alpina, Nord"),
                                           {{0, 6}, {8, 12}}};
    const auto spoken = [](const std::string& words) {
        return [words](const std::string&, const std::string& source) {
            return source == "%1 (regione)" ? words : std::string();
        };
    };
    EXPECT_EQ(norvanta::ui::Worded(region, spoken("")), (ResultLine{"Alpina, Nord (regione)", {{0, 6}, {8, 12}}}));
    EXPECT_EQ(norvanta::ui::Worded(region, spoken("Region %1")),
              (ResultLine{"Region Alpina, Nord", {{7, 13}, {15, 19}}}));
    EXPECT_EQ(norvanta::ui::Worded(region, spoken("a region")), (ResultLine{"a region", {}}));
    const norvanta::ui::FoundResult city{norvanta::data::Message::Verbatim("Ardo, Bora"), {{0, 2}}};
    EXPECT_EQ(norvanta::ui::Worded(city, spoken("Region %1")), (ResultLine{"Ardo, Bora", {{0, 2}}}));
}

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

// Two cities named Ardo, and Lago's Ardo twice, one row without coordinates: the pin stands on the row of the names
// the lists show that has coordinates, in either order of the two rows (the index does not keep the rows' order).
TEST(MainWindowTest, PinsTheRowOfTheCityTheListsShow) {
    for (const int lagoWithout : {1, 2}) {
        const int lagoWith = 3 - lagoWithout;
        std::vector<norvanta::data::PlaceRow> rows{{"Nord", "Alpina", "Bora", "Ardo"},
                                                   {"Nord", "Lacustre", "Lago", "Ardo"},
                                                   {"Nord", "Lacustre", "Lago", "Ardo"},
                                                   {"Nord", "Lacustre", "Lago", "Riva"}};
        rows[0].where = norvanta::data::Coordinates{46.0, 11.0};
        rows[lagoWith].where = norvanta::data::Coordinates{45.4, 13.5};
        rows[3].where = norvanta::data::Coordinates{45.2, 12.5};
        const auto places = std::make_shared<const norvanta::data::Places>(rows);
        norvanta::memory::MemoryToolkit toolkit;
        norvanta::ui::MainWindow window(toolkit, places);
        window.Open();
        const norvanta::geo::ShownMap& map = *toolkit.DrawnMap();
        // The results come in the order of the provinces' names: Bora's Ardo, then Lago's.
        for (const auto& [result, row] : {std::pair{0, 0}, std::pair{1, lagoWith}}) {
            toolkit.TypeSearch("Ardo");
            toolkit.FinishBackgroundWork();  // the search's index, on the first search
            toolkit.ChooseResult(result);
            ASSERT_TRUE(map.Marked().city) << result;
            EXPECT_EQ(map.Marked().city->row, row);
            EXPECT_EQ(map.Pin(), map.Dots()->At(row));
        }
    }
}

}  // namespace
