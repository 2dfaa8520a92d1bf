/*
 * Checks that LevelIndex hands back rows in heap-sort order of their keys' dense ranks, ties
 * included. RanksOf turns keys into dense ranks, and RowsInOrder builds an index from them and
 * reads RowAt at every position. The checks cover fixed tie cases, random keys against
 * test::HeapSortedRows, and positions out of range.
 */
#include "data/level_index.h"
#include "tests/data/heap_sort_oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace norvanta::data {
namespace {

using namespace std::string_literals;

// The dense rank of each key, as the place model gives them: 0 for the smallest, equal for equal keys.
std::vector<int> RanksOf(const std::vector<std::string>& keys) {
    // Sorting and then unique leaves each key once, in ascending order, so a key's rank is its
    // lower_bound position here. For example, {"b","a","b"} gives distinct {"a","b"} and ranks
    // {1,0,1}.
    std::vector<std::string> distinct = keys;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::vector<int> ranks;
    for (const std::string& key : keys)
        ranks.push_back(static_cast<int>(std::lower_bound(distinct.begin(), distinct.end(), key) - distinct.begin()));
    return ranks;
}

std::vector<int> RowsInOrder(const std::vector<std::string>& keys) {
    const LevelIndex index(RanksOf(keys));
    std::vector<int> rows;
    for (int position = 0; position < index.Size(); ++position) rows.push_back(index.RowAt(position));
    return rows;
}

struct TieOrder {
    const char* label;
    std::vector<std::string> keys;
    std::vector<int> rows;
};
// Lets gtest print a case by its label instead of its fields.
void PrintTo(const TieOrder& c, std::ostream* os) { *os << c.label; }

class LevelIndexOrderTest : public ::testing::TestWithParam<TieOrder> {};

// Heap sort is not stable: where rows with equal keys land is fixed by its exact steps.
TEST_P(LevelIndexOrderTest, GivesRowsInHeapSortOrder) { EXPECT_EQ(RowsInOrder(GetParam().keys), GetParam().rows); }

// For ThreeEqualAmongFive, the ranks are {1,2,1,0,1}: row 3 comes first and row 1 last. Strings
// compare by char, so "\0" sorts before any letter.
INSTANTIATE_TEST_SUITE_P(LevelIndex, LevelIndexOrderTest,
                         ::testing::Values(TieOrder{"OneRow", {"x"}, {0}},
                                           TieOrder{"ThreeEqualAmongFive", {"x", "y", "x", "a", "x"}, {3, 2, 0, 4, 1}},
                                           TieOrder{"EqualFirstAndLast", {"b", "a", "b"}, {1, 2, 0}},
                                           TieOrder{"CaseNotFolded", {"Roma", "ROMA", "roma", "Ancona"}, {3, 1, 0, 2}},
                                           TieOrder{"NulBeforeEveryLetter", {"Abc\0m"s, "Ab\0z"s, "Ab\0a"s}, {2, 1, 0}},
                                           TieOrder{"EmptyKeyFirst", {"b", "", "a"}, {1, 2, 0}},
                                           TieOrder{"NoRows", {}, {}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(LevelIndexTest, ManyTiesLandWhereTheHeapSortStepsPutThem) {
    std::mt19937 random(7);
    for (std::size_t n : {2u, 3u, 17u, 1000u, 9000u}) {
        std::vector<std::string> keys;
        for (std::size_t i = 0; i < n; ++i) {
            // With 4 zones and an optional NUL plus one of 6 digits, there are at most 28 distinct
            // keys, so large n gives many ties.
            std::string key = "Zona" + std::to_string(random() % 4);
            if (random() % 2) key += '\0' + std::to_string(random() % 6);
            keys.push_back(key);
        }
        EXPECT_EQ(RowsInOrder(keys), test::HeapSortedRows(keys)) << n << " rows";
    }
}

TEST(LevelIndexTest, PositionOutOfRangeThrows) {
    const LevelIndex index(RanksOf({"b", "a"}));
    EXPECT_THROW(index.RowAt(-1), std::out_of_range);
    // Position 2 equals Size for two rows, one past the last valid position.
    EXPECT_THROW(index.RowAt(2), std::out_of_range);
    // A default index has no rows, so even position 0 is out of range.
    EXPECT_THROW(LevelIndex().RowAt(0), std::out_of_range);
}

}  // namespace
}  // namespace norvanta::data
