// Which place a shape of the map stands for, by the names its drawing gives it: a zone's, a region's or a
// province's name, exactly first, then ignoring case.
#include "ui/shape_places.h"
#include "tests/data/places_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using norvanta::data::Level;
using norvanta::ui::MapPlace;

// In this table, "Lago" is a province in the first row and a region in the second. "NORD" is a
// region while "Nord" is a zone. A shape's name resolves to the wider level, and an exact match in
// any of its names beats a match ignoring case, even one listed earlier.
TEST(ShapePlaces, AShapeStandsForThePlaceItsNamesName) {
    const norvanta::data::Places places = norvanta::test::MakePlaces({
        {"Nord", "Umbrèsia", "Lago", "Ardo"},
        {"Nord", "Lago", "Riva", "Riva"},
        {"Sud", "NORD", "Porto", "Scoglio"},
        {"Sud", "", "Vigna", "Uva"},
    });
    struct Case {
        const char* name;
        std::vector<std::string> names;
        std::optional<MapPlace> place;
    };
    const Case cases[] = {
        {"a zone", {"Sud"}, MapPlace{Level::Zone, "Sud"}},
        {"a region", {"Umbrèsia"}, MapPlace{Level::Region, "Umbrèsia"}},
        {"a province", {"Porto"}, MapPlace{Level::Province, "Porto"}},
        {"ignoring case, of accented letters too", {"UMBRÈSIA"}, MapPlace{Level::Region, "Umbrèsia"}},
        {"a name two levels have stands for the wider", {"Lago"}, MapPlace{Level::Region, "Lago"}},
        {"and so does one two levels have but for case", {"nord"}, MapPlace{Level::Zone, "Nord"}},
        {"the first name that matches", {"Atlantide", "Porto", "Sud"}, MapPlace{Level::Province, "Porto"}},
        {"an exact name before one that matches ignoring case", {"porto", "Sud"}, MapPlace{Level::Zone, "Sud"}},
        {"a city's name is none", {"Ardo"}, std::nullopt},
        {"a name on no list", {"Atlantide"}, std::nullopt},
        {"the empty name is none", {""}, std::nullopt},
        {"no names", {}, std::nullopt},
    };
    // ShapePlaces is given up front every name list that will be asked about. PlaceNamed on a list
    // it was not given throws std::out_of_range, as the last check shows.
    std::vector<std::vector<std::string>> asked;
    for (const Case& c : cases) asked.push_back(c.names);
    const norvanta::ui::ShapePlaces named(places, asked);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<MapPlace> place = named.PlaceNamed(c.names);
        // Compares presence first, then level and name only when both sides hold a place.
        EXPECT_EQ(place.has_value(), c.place.has_value());
        if (place && c.place) {
            EXPECT_EQ(place->level, c.place->level);
            EXPECT_EQ(place->name, c.place->name);
        }
    }
    EXPECT_THROW(named.PlaceNamed({"Vigna"}), std::out_of_range);  // not asked about
}

}  // namespace
