// The place model built from rows: the names it keeps, the limits it refuses, the order of its four level
// indexes and the first position of a name.
#include "data/places.h"
#include "data/text.h"
#include "support/threads_that_cannot_start.h"
#include "tests/data/heap_sort_oracle.h"
#include "tests/data/places_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace norvanta::data {
namespace {

using namespace std::string_literals;
using test::MakeCities;
using test::MakePlaces;
using test::Row;

Row NamesOf(const Places& places, int row) {
    return {std::string(places.Name(row, Level::Zone)), std::string(places.Name(row, Level::Region)),
            std::string(places.Name(row, Level::Province)), std::string(places.Name(row, Level::City))};
}

TEST(PlacesTest, ValuesBecomeValidNames) {
    const Places places({{"A\xFF"
                          "B",
                          std::nullopt, "7", "2.25"},
                         {"A\0B"s, "\0"s, "\xC3\xA0\0"s, ""},
                         {"A\uFFFDB", "\uFFFD", "\u00E0\uFFFD", std::nullopt}});
    ASSERT_EQ(places.RowCount(), 3);
    EXPECT_EQ(NamesOf(places, 0), (Row{"A\uFFFDB", "", "7", "2.25"}));
    // U+0000 would split the rows of a name in the indexes, whose order joins names with it.
    EXPECT_EQ(NamesOf(places, 1), (Row{"A\uFFFDB", "\uFFFD", "\u00E0\uFFFD", ""}));
    // Values equal to the names above them, which the repairs made, are those names.
    EXPECT_EQ(NamesOf(places, 2), NamesOf(places, 1));
    EXPECT_EQ(places.NameCount(), 6);
}

// Names are mostly ASCII and are read a word of bytes at a time: a byte outside ASCII, or U+0000, is seen at any
// place of a value of any length, in the first word, between two, or in the last one that overlaps the one before.
TEST(PlacesTest, AByteOutsideAsciiIsSeenWhereverItLies) {
    struct Odd {
        std::string byte;
        std::string name;  // what the byte becomes in the name
    };
    const Odd odds[] = {{"\0"s, "\uFFFD"}, {"\xFF", "\uFFFD"}, {"\x80", "\uFFFD"},
                        {"\x7F", "\x7F"},  {"\x01", "\x01"},   {"\xC3\xA0", "\u00E0"}};
    std::vector<PlaceRow> rows;
    std::vector<std::string> expected;
    for (std::size_t size = 1; size <= 20; ++size) {
        for (std::size_t at = 0; at < size; ++at) {
            for (const Odd& odd : odds) {
                const std::string before(at, 'a' + static_cast<char>(size % 26));
                const std::string after(size - at - 1, 'z');
                rows.push_back({{"Z"s, "R"s, "P"s, before + odd.byte + after}});
                expected.push_back(before + odd.name + after);
            }
        }
    }
    const Places places(rows);
    for (std::size_t row = 0; row < rows.size(); ++row)
        EXPECT_EQ(places.Name(static_cast<int>(row), Level::City), expected[row]) << *rows[row][3];
}

// A value takes the name of the one above it, or of one met before, only when every byte is the same: values of any
// length differing in one byte anywhere, compared a word of bytes at a time.
TEST(PlacesTest, AValueIsTheNameAboveOnlyWhenEveryByteIsTheSame) {
    std::vector<PlaceRow> rows;
    std::set<std::string> distinct;
    for (std::size_t size = 1; size <= 20; ++size) {
        const std::string value(size, 'a');
        for (std::size_t at = 0; at < size; ++at) {
            std::string other = value;
            other[at] = 'b';
            for (const std::string& city : {value, other, value, value}) {
                rows.push_back({{"Z"s, "R"s, "P"s, city}});
                distinct.insert(city);
            }
        }
    }
    const Places places(rows);
    for (std::size_t row = 0; row < rows.size(); ++row)
        ASSERT_EQ(places.Name(static_cast<int>(row), Level::City), *rows[row][3]) << row;
    EXPECT_EQ(places.NameCount(), static_cast<int>(distinct.size()) + 3);
}

// Each distinct name of any level has one number, its place among all of them by code unit.
TEST(PlacesTest, NumbersTheDistinctNamesInOrderByCodeUnit) {
    const Places places = MakePlaces(
        {{"b", "Ab", "ab", "Abc"}, {"b", "Ab", "Abc", "Ab"}, {"\u00E0", "", "B", "ab"}, {"b", "Ab", "ab", ""}});
    std::vector<std::string> names;
    for (int number = 0; number < places.NameCount(); ++number) names.emplace_back(places.DistinctName(number));
    EXPECT_EQ(names, (std::vector<std::string>{"", "Ab", "Abc", "B", "ab", "b", "\u00E0"}));
    for (int row = 0; row < places.RowCount(); ++row)
        for (Level level : kLevels) {
            const int number = places.NameNumber(row, level);
            EXPECT_EQ(places.DistinctName(number), places.Name(row, level));
            EXPECT_EQ(places.NumberOf(places.Name(row, level)), number);
        }
    EXPECT_EQ(places.NumberOf("A"), std::nullopt);
    EXPECT_EQ(places.NumberOf("\u00E0b"), std::nullopt);
    EXPECT_THROW(places.DistinctName(7), std::out_of_range);
    EXPECT_THROW(places.DistinctName(-1), std::out_of_range);
}

// Few names, sorted by comparing their heads, and enough that the model sorts them as two parts, by radix sorts of
// their heads, and renumbers the rows as two halves: names that share their first eight or twelve bytes or more,
// prefixes of each other and bytes past ASCII fall in each part, in shuffled rows. Under a bound on memory the system
// may have no room for a second thread: the many names are then sorted on one, in the same order.
TEST(PlacesTest, NumbersManyNamesInOrderByCodeUnitToo) {
    const std::vector<std::string> stems = {"San Giovanni ", "San Giovanni", "Castelnuovo di San ", "\u00C9", "a", "Z"};
    for (const auto& [count, threadsStart] :
         std::vector<std::pair<int, bool>>{{60, true}, {50000, true}, {50000, false}}) {
        SCOPED_TRACE(testing::Message() << count << (threadsStart ? " names" : " names, no thread can start"));
        std::optional<support::ThreadsThatCannotStart> noThreads;
        if (!threadsStart) {
            noThreads.emplace();
            ASSERT_THROW(std::thread([] {}).join(), std::system_error);
        }
        std::vector<std::string> cities;
        for (int k = 0; k < count; ++k) cities.push_back(stems[k % stems.size()] + std::to_string(k * 7919 % count));
        std::shuffle(cities.begin(), cities.end(), std::mt19937(5));
        const Places places = MakeCities(cities);
        for (int number = 1; number < places.NameCount(); ++number)
            ASSERT_LT(places.DistinctName(number - 1), places.DistinctName(number)) << number;
        for (int row = 0; row < places.RowCount(); ++row) ASSERT_EQ(places.Name(row, Level::City), cities[row]) << row;
        EXPECT_EQ(places.NameCount(), count + 3);
    }
}

// Each name that a zone, a region or a province has, with the widest level that has it, as a scan of the rows finds
// them: levels share names, repeated names lie apart, and the last case has enough cities that the names are sorted
// as two parts.
TEST(PlacesTest, KnowsTheNamesAboveCitiesAndTheWidestLevelOfEach) {
    for (const int count : {1, 100, 40000}) {
        std::vector<Row> rows = test::GenerateRows(count, 11u + static_cast<std::uint32_t>(count));
        if (count > 1000)
            for (std::size_t row = 0; row < rows.size(); ++row) rows[row][3] += " " + std::to_string(row);
        const Places places = MakePlaces(rows);
        std::map<int, Level> widest;
        for (int row = 0; row < places.RowCount(); ++row)
            for (Level level : {Level::Zone, Level::Region, Level::Province}) {
                const auto [kept, added] = widest.try_emplace(places.NameNumber(row, level), level);
                if (!added) kept->second = std::min(kept->second, level);
            }
        std::vector<std::pair<int, Level>> found;
        for (const Places::NameAboveCities& name : places.NamesAboveCities())
            found.emplace_back(name.number, name.level);
        const std::vector<std::pair<int, Level>> scanned(widest.begin(), widest.end());
        EXPECT_EQ(found, scanned) << count;
    }
}

TEST(PlacesTest, KeepsTheRowsOrderAndTheNamesExactly) {
    const Places places = MakePlaces({{"C", "r", "p", "c"}, {" b ", "r", "p", "c"}, {"a", "r", "p", "c"}});
    EXPECT_EQ(places.Name(0, Level::Zone), "C");
    EXPECT_EQ(places.Name(1, Level::Zone), " b ");  // no trimming, no change of case
    EXPECT_EQ(places.Name(2, Level::Zone), "a");
    EXPECT_THROW(places.Name(3, Level::Zone), std::out_of_range);
}

TEST(PlacesTest, NoRowsGiveEmptyIndexes) {
    const Places places(std::vector<PlaceRow>{});
    EXPECT_EQ(places.RowCount(), 0);
    for (Level level : kLevels) EXPECT_EQ(places.Index(level).Size(), 0);
}

TEST(PlacesTest, AProvinceThatPrefixesAnotherKeepsItsRowsTogether) {
    const Places places =
        MakePlaces({{"Nord", "Alpina", "Abc", "m"}, {"Nord", "Alpina", "Ab", "z"}, {"Nord", "Alpina", "Ab", "a"}});
    std::vector<std::string> walk;
    for (int k = 0; k < 3; ++k)
        walk.push_back(std::string(places.NameAt(Level::Province, k, Level::Province)) + "/" +
                       std::string(places.NameAt(Level::Province, k, Level::City)));
    EXPECT_EQ(walk, (std::vector<std::string>{"Ab/a", "Ab/z", "Abc/m"}));
    EXPECT_EQ(places.FirstPosition(Level::Province, "Ab"), 0);
    EXPECT_EQ(places.FirstPosition(Level::Province, "Abc"), 2);
}

// The key a level's index orders a row by: its names from that level down to the city, joined by U+0000.
std::string KeyFrom(const Places& places, int row, Level level) {
    std::string key(places.Name(row, level));
    for (std::size_t f = Ordinal(level) + 1; f < 4; ++f) (key += '\0') += places.Name(row, kLevels[f]);
    return key;
}

// Against an obvious oracle: on rows drawn from names that prefix one another, share their first eight bytes or
// differ in a byte above 0x7F before or after the eighth, and that repeat, so that many rows tie, each level's index
// holds the rows exactly where the heap sort of their keys puts them.
TEST(PlacesTest, EachLevelOrdersTheRowsAsTheHeapSortOfTheirKeys) {
    const std::string names[] = {"",
                                 "A",
                                 "Ab",
                                 "Abc",
                                 "B",
                                 "a",
                                 "À",
                                 "Ab c",
                                 "Monte San",
                                 "Monte San Vito",
                                 "Monte Sàn",
                                 "Monte Sanà",
                                 "Monte di Sopra",
                                 "Montebello"};
    std::mt19937 random(20240611);
    for (const std::size_t size : {3u, 6u, 14u}) {
        std::uniform_int_distribution<std::size_t> pick(0, size - 1);
        std::vector<Row> rows(500);
        for (Row& row : rows)
            for (std::string& name : row) name = names[pick(random)];
        const Places places = MakePlaces(rows);
        for (Level level : kLevels) {
            SCOPED_TRACE(std::to_string(size) + " names, level " + std::to_string(Ordinal(level)));
            std::vector<std::string> keys;
            for (int row = 0; row < places.RowCount(); ++row) keys.push_back(KeyFrom(places, row, level));
            const LevelIndex& index = places.Index(level);
            std::vector<int> walked;
            for (int k = 0; k < index.Size(); ++k) walked.push_back(index.RowAt(k));
            EXPECT_EQ(walked, test::HeapSortedRows(keys));
        }
    }
}

// An index is sorted on first use; threads asking for it at once all get the one index, whole.
TEST(PlacesTest, ThreadsAskingForAnIndexAtOnceGetTheSameOne) {
    const Places places = MakePlaces(test::GenerateRows(2000, 11u));
    const Places alone = MakePlaces(test::GenerateRows(2000, 11u));
    std::vector<std::array<const LevelIndex*, 4>> seen(4);
    std::vector<std::thread> threads;
    for (auto& indexes : seen)
        threads.emplace_back([&places, &indexes] {
            for (Level level : kLevels) indexes[Ordinal(level)] = &places.Index(level);
        });
    for (std::thread& thread : threads) thread.join();
    for (Level level : kLevels) {
        const LevelIndex& expected = alone.Index(level);
        for (const auto& indexes : seen) {
            const LevelIndex& index = *indexes[Ordinal(level)];
            EXPECT_EQ(&index, seen[0][Ordinal(level)]);
            ASSERT_EQ(index.Size(), expected.Size());
            for (int k = 0; k < index.Size(); ++k) ASSERT_EQ(index.RowAt(k), expected.RowAt(k));
        }
    }
}

struct Lookup {
    const char* label;
    std::vector<std::string> cities;
    std::string value;
    std::optional<int> position;
};
void PrintTo(const Lookup& c, std::ostream* os) { *os << c.label; }

class FirstPositionTest : public ::testing::TestWithParam<Lookup> {};

TEST_P(FirstPositionTest, FindsTheFirstPositionOfTheName) {
    const auto& c = GetParam();
    EXPECT_EQ(MakeCities(c.cities).FirstPosition(Level::City, c.value), c.position);
}

INSTANTIATE_TEST_SUITE_P(
    Places, FirstPositionTest,
    ::testing::Values(Lookup{"InsideARun", {"a", "a", "a", "a", "b", "b", "b", "b", "b", "c"}, "b", 4},
                      Lookup{"Middle", {"a", "b", "c"}, "b", 1}, Lookup{"RunFromTheStart", {"b", "b", "b"}, "b", 0},
                      Lookup{"OneRow", {"Roma"}, "Roma", 0},
                      // Upper-cased, B sorts after a; by code unit, which is the index's order, before it.
                      Lookup{"OrderChangedByUpperCase", {"a", "B"}, "B", 0},
                      Lookup{"LowerCaseAfterUpperCase", {"a", "B"}, "a", 1},
                      Lookup{"DiffersOnlyInCase", {"Ancona", "Roma", "Roma"}, "roma", std::nullopt},
                      Lookup{"OtherCaseOfTwo", {"Roma", "roma"}, "ROMA", std::nullopt},
                      Lookup{"LaterOfTwoCases", {"Roma", "roma"}, "roma", 1},
                      Lookup{"BeforeEveryName", {"b", "c"}, "a", std::nullopt},
                      Lookup{"AfterEveryName", {"b", "c"}, "d", std::nullopt},
                      Lookup{"BetweenNames", {"b", "d"}, "c", std::nullopt}, Lookup{"EmptyName", {"b", "", ""}, "", 0},
                      Lookup{"NoRows", {}, "a", std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

std::optional<int> LinearFirstPosition(const Places& places, Level level, const std::string& value) {
    for (int k = 0; k < places.RowCount(); ++k)
        if (places.NameAt(level, k, level) == value) return k;
    return std::nullopt;
}

// Every name of every level is found at its first position, and near misses (other case, one character more or
// less) are found exactly where a linear scan finds them, which is mostly nowhere.
TEST(FirstPositionTest, AgreesWithLinearScanOnGeneratedPlaces) {
    for (const int count : {1, 2, 3, 5, 8, 13, 100, 1000}) {
        const Places places = MakePlaces(test::GenerateRows(count, 7u + static_cast<uint32_t>(count)));
        for (Level level : kLevels) {
            std::set<std::string> probes;
            for (int k = 0; k < count; ++k) {
                const std::string name(places.NameAt(level, k, level));
                probes.insert({name, ToLower(name), name + "a", name.substr(0, name.size() / 2)});
            }
            for (const auto& name : test::TrickyNames()) probes.insert(name);
            for (const auto& value : probes) {
                ASSERT_EQ(places.FirstPosition(level, value), LinearFirstPosition(places, level, value))
                    << "rows " << count << ", level " << Ordinal(level) << ", value \"" << value << "\"";
            }
        }
    }
}

}  // namespace
}  // namespace norvanta::data
