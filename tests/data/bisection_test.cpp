/*
 * Tests the bisection step of DichotomSearch and FindFirstPos, which returns the first 1-based
 * position in a level's index whose name equals a value, or nullopt. The step narrows first,
 * middle and last in place. FindFirstPos is given the value, the level, that level's index, the
 * table and the row count together. MakeCities and MakePlaces build the table and its indexes. The
 * tests cover runs of equal names, names that differ only in case, names that prefix one another,
 * misses before, between and after every name, an empty table, and agreement with a linear scan
 * over generated places.
 */
#include "data/bisection.h"

#include "data/text.h"
#include "tests/data/places_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <ostream>
#include <string>
#include <vector>

namespace norvanta {
namespace {

using test::MakeCities;
using test::MakePlaces;
using test::Places;

TEST(DichotomSearchTest, NarrowsToTheHalfThatCanHoldTheValue) {
    const DichotomSearch search;
    int32_t first = 1, middle = 6, last = 10;
    EXPECT_EQ(search.DichotomStringSearch("b", "c", first, middle, last), GoOn);  // lower half: 1..5
    EXPECT_EQ((std::vector{first, middle, last}), (std::vector{1, 3, 5}));
    EXPECT_EQ(search.DichotomStringSearch("d", "c", first, middle, last), GoOn);  // upper half: 4..5
    EXPECT_EQ((std::vector{first, middle, last}), (std::vector{4, 5, 5}));
    EXPECT_EQ(search.DichotomStringSearch("roma", "ROMA", first, middle, last), Found);  // ignores case
    EXPECT_EQ((std::vector{first, middle, last}), (std::vector{4, 5, 5}));
    EXPECT_EQ(search.DichotomLngSearch(7, 3, first, middle, last), NotFound);  // 6..5 is empty
    EXPECT_EQ((std::vector{first, middle, last}), (std::vector{6, 6, 5}));
}

// Holds the city name of each row in row order, the value sought, and the expected index position,
// with nullopt meaning no position.
struct Lookup {
    const char* label;
    std::vector<std::string> cities;
    std::string value;
    std::optional<int32_t> position;
};
// gtest prints a failing case by its label rather than by its fields.
void PrintTo(const Lookup& c, std::ostream* os) { *os << c.label; }

class FindFirstPosTest : public ::testing::TestWithParam<Lookup> {};

TEST_P(FindFirstPosTest, FindsTheFirstPositionOfTheName) {
    const auto& c = GetParam();
    const Places places = MakeCities(c.cities);
    EXPECT_EQ(FindFirstPos(c.value, Citta, places.Index(Citta), places.table, places.rowCount), c.position);
}

INSTANTIATE_TEST_SUITE_P(
    Bisection, FindFirstPosTest,
    ::testing::Values(
        Lookup{"HitInsideRunStepsBack", {"a", "a", "a", "a", "b", "b", "b", "b", "b", "c"}, "b", 5},
        Lookup{"HitAtTwoExaminesPositionOne", {"a", "b", "c"}, "b", 2},
        Lookup{"RunFromPositionOne", {"b", "b", "b"}, "b", 1},
        Lookup{"OneRow", {"Roma"}, "Roma", 1},
        // Upper-cased, B sorts after a: the bisection steps past B; the code-unit search finds it.
        Lookup{"OrderChangedByUpperCase", {"a", "B"}, "B", 1},
        Lookup{"LowerCaseAfterUpperCase", {"a", "B"}, "a", 2},
        // The bisection hits Roma and the backward steps land there: not the value asked for.
        Lookup{"DiffersOnlyInCaseAtOne", {"Roma"}, "roma", std::nullopt},
        Lookup{"DiffersOnlyInCase", {"Ancona", "Roma", "Roma"}, "roma", std::nullopt},
        Lookup{"StepsLandOnOtherCase", {"Roma", "roma"}, "ROMA", std::nullopt},
        Lookup{"LaterOfTwoCases", {"Roma", "roma"}, "roma", 2},
        Lookup{"BeforeEveryName", {"b", "c"}, "a", std::nullopt},
        Lookup{"AfterEveryName", {"b", "c"}, "d", std::nullopt},
        Lookup{"BetweenNames", {"b", "d"}, "c", std::nullopt},
        Lookup{"EmptyName", {"b", "", ""}, "", 1},
        Lookup{"NoRows", {}, "a", std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

// The three provinces are Ab, Ab and Abc. Looking up Ab gives 1 and Abc gives 3, so a name must
// match whole, never as a prefix of a longer one.
TEST(FindFirstPosTest, NameThatPrefixesAnotherKeepsItsRowsTogether) {
    const Places places = MakePlaces({{"Nord", "Alpina", "Ab", "a"}, {"Nord", "Alpina", "Ab", "z"},
                                      {"Nord", "Alpina", "Abc", "m"}});
    const auto& index = places.Index(Provincia);
    EXPECT_EQ(FindFirstPos("Ab", Provincia, index, places.table, places.rowCount), 1);
    EXPECT_EQ(FindFirstPos("Abc", Provincia, index, places.table, places.rowCount), 3);
}

// This is the oracle: the first position k whose name, read by Entry on that field, equals Value
// byte for byte.
std::optional<int32_t> LinearFirstPos(const Places& P, PlaceField Field, const std::string& Value) {
    for (int32_t k = 1; k <= P.rowCount; ++k)
        if (P.Entry(Field, k) == Value) return k;
    return std::nullopt;
}

// Every name of every level is found at its first position, and near misses (other case, one character
// more or less) are found exactly where a linear scan finds them, which is mostly nowhere.
TEST(FindFirstPosTest, AgreesWithLinearScanOnGeneratedPlaces) {
    // The small counts make the bisection meet ranges of one, two and three rows. The seed changes
    // with count, so each size gets different rows.
    for (const int32_t count : {1, 2, 3, 5, 8, 13, 100, 1000}) {
        const Places places = MakePlaces(test::GenerateRows(count, 7u + static_cast<uint32_t>(count)));
        for (int16_t f = 1; f <= 4; ++f) {
            const auto field = static_cast<PlaceField>(f);
            std::set<std::string> probes;
            for (int32_t k = 1; k <= count; ++k) {
                const std::string& name = places.Entry(field, k);
                // Each name adds its upper- and lower-case forms, itself with one more character,
                // and its first half. The set drops duplicates, so each probe is checked once.
                probes.insert({name, ToUpper(name), ToLower(name), name + "a", name.substr(0, name.size() / 2)});
            }
            for (const auto& name : test::TrickyNames()) probes.insert(name);
            for (const auto& value : probes) {
                ASSERT_EQ(FindFirstPos(value, field, places.Index(field), places.table, count),
                          LinearFirstPos(places, field, value))
                    << "rows " << count << ", field " << f << ", value \"" << value << "\"";
            }
        }
    }
}

}  // namespace
}  // namespace norvanta
