#include "data/level_index.h"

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
void PrintTo(const TieOrder& c, std::ostream* os) { *os << c.label; }

class LevelIndexOrderTest : public ::testing::TestWithParam<TieOrder> {};

// Heap sort is not stable: where rows with equal keys land is fixed by its exact steps.
TEST_P(LevelIndexOrderTest, GivesRowsInHeapSortOrder) { EXPECT_EQ(RowsInOrder(GetParam().keys), GetParam().rows); }

INSTANTIATE_TEST_SUITE_P(LevelIndex, LevelIndexOrderTest,
                         ::testing::Values(TieOrder{"OneRow", {"x"}, {0}},
                                           TieOrder{"ThreeEqualAmongFive", {"x", "y", "x", "a", "x"}, {3, 2, 0, 4, 1}},
                                           TieOrder{"EqualFirstAndLast", {"b", "a", "b"}, {1, 2, 0}},
                                           TieOrder{"CaseNotFolded", {"Roma", "ROMA", "roma", "Ancona"}, {3, 1, 0, 2}},
                                           TieOrder{"NulBeforeEveryLetter", {"Abc\0m"s, "Ab\0z"s, "Ab\0a"s}, {2, 1, 0}},
                                           TieOrder{"EmptyKeyFirst", {"b", "", "a"}, {1, 2, 0}},
                                           TieOrder{"NoRows", {}, {}}),
                         [](const auto& info) { return std::string(info.param.label); });

// The heap sort's steps written out on the keys themselves, swapping keys and rows together: whatever the index
// compares internally, the rows must land exactly where these steps put them.
std::vector<int> HeapSortedRows(std::vector<std::string> keys) {
    const std::size_t n = keys.size();
    keys.insert(keys.begin(), std::string());
    std::vector<int> rows(n + 1);
    for (std::size_t i = 0; i <= n; ++i) rows[i] = static_cast<int>(i) - 1;
    const auto swap = [&](std::size_t a, std::size_t b) {
        std::swap(keys[a], keys[b]);
        std::swap(rows[a], rows[b]);
    };
    for (std::size_t i = 2; i <= n; ++i)
        for (std::size_t c = i; c != 1 && keys[c] > keys[c / 2]; c /= 2) swap(c / 2, c);
    for (std::size_t k = n; k >= 2; --k) {
        swap(1, k);
        for (std::size_t p = 1, m = k - 1;;) {
            std::size_t c = 2 * p;
            if (c > m) break;
            if (c + 1 <= m && keys[c + 1] > keys[c]) ++c;
            if (keys[p] >= keys[c]) break;
            swap(c, p);
            p = c;
        }
    }
    return {rows.begin() + 1, rows.end()};
}

TEST(LevelIndexTest, ManyTiesLandWhereTheHeapSortStepsPutThem) {
    std::mt19937 random(7);
    for (std::size_t n : {2u, 3u, 17u, 1000u, 9000u}) {
        std::vector<std::string> keys;
        for (std::size_t i = 0; i < n; ++i) {
            std::string key = "Zona" + std::to_string(random() % 4);
            if (random() % 2) key += '\0' + std::to_string(random() % 6);
            keys.push_back(key);
        }
        EXPECT_EQ(RowsInOrder(keys), HeapSortedRows(keys)) << n << " rows";
    }
}

TEST(LevelIndexTest, PositionOutOfRangeThrows) {
    const LevelIndex index(RanksOf({"b", "a"}));
    EXPECT_THROW(index.RowAt(-1), std::out_of_range);
    EXPECT_THROW(index.RowAt(2), std::out_of_range);
    EXPECT_THROW(LevelIndex().RowAt(0), std::out_of_range);
}

}  // namespace
}  // namespace norvanta::data
