/*
 * Checks OrdHeap, which holds one string key for each row numbered from one and, after CreaIndice,
 * gives at each position from one the row whose key sorts there in byte order. The tests call
 * Reset, then SetAry for every row, then CreaIndice, and only then read rows back with GetIndex.
 * Because heap sort is not stable, rows with equal keys are checked against a fixed table and
 * against the same steps written out below; random keys check order and that GetAry still returns
 * each row's own key.
 */
#include "data/sorted_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <ostream>
#include <string>
#include <vector>

namespace norvanta {
namespace {

using namespace std::string_literals;

// Keys[0] becomes row 1, Keys[1] row 2, and so on; the index is built only after every row is set.
OrdHeap Sorted(const std::vector<std::string>& Keys) {
    OrdHeap heap;
    heap.Reset(static_cast<int32_t>(Keys.size()));
    for (size_t r = 0; r < Keys.size(); ++r) heap.SetAry(static_cast<int32_t>(r + 1), Keys[r]);
    heap.CreaIndice();
    return heap;
}

// Reads positions 1 to Count; zero rows give an empty vector.
std::vector<int32_t> RowsInOrder(const OrdHeap& Heap) {
    std::vector<int32_t> rows;
    for (int32_t k = 1; k <= Heap.Count(); ++k) rows.push_back(Heap.GetIndex(k));
    return rows;
}

// keys are listed by row from one; rows are the rows expected at positions one onward.
struct TieOrder {
    const char* label;
    std::vector<std::string> keys;
    std::vector<int32_t> rows;
};
void PrintTo(const TieOrder& c, std::ostream* os) { *os << c.label; }

class OrdHeapOrderTest : public ::testing::TestWithParam<TieOrder> {};

// Heap sort is not stable: where rows with equal keys land is fixed by its exact steps.
TEST_P(OrdHeapOrderTest, GivesRowsInHeapSortOrder) {
    EXPECT_EQ(RowsInOrder(Sorted(GetParam().keys)), GetParam().rows);
}

// CaseNotFolded expects byte order, so "Ancona" (row 4) < "ROMA" (2) < "Roma" (1) < "roma" (3);
// the s literals keep the embedded NULs inside the keys.
INSTANTIATE_TEST_SUITE_P(
    SortedIndex, OrdHeapOrderTest,
    ::testing::Values(TieOrder{"OneRow", {"x"}, {1}},
                      TieOrder{"ThreeEqualAmongFive", {"x", "y", "x", "a", "x"}, {4, 3, 1, 5, 2}},
                      TieOrder{"EqualFirstAndLast", {"b", "a", "b"}, {2, 3, 1}},
                      TieOrder{"CaseNotFolded", {"Roma", "ROMA", "roma", "Ancona"}, {4, 2, 1, 3}},
                      TieOrder{"NulBeforeEveryLetter", {"Abc\0m"s, "Ab\0z"s, "Ab\0a"s}, {3, 2, 1}},
                      TieOrder{"EmptyKeyFirst", {"b", "", "a"}, {2, 3, 1}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(OrdHeapTest, SortsGeneratedKeysAscendingAndKeepsKeysByRow) {
    std::mt19937 random(20240601);
    std::vector<std::string> keys;
    // Each key is one to three copies of one of five letters, so equal keys are frequent.
    for (int i = 0; i < 2000; ++i) keys.push_back(std::string(1 + random() % 3, static_cast<char>('a' + random() % 5)));
    const OrdHeap heap = Sorted(keys);

    auto rows = RowsInOrder(heap);
    // ASSERT stops at the first pair of neighbouring positions whose keys descend.
    for (size_t k = 1; k < rows.size(); ++k) ASSERT_LE(keys[rows[k - 1] - 1], keys[rows[k] - 1]) << "position " << k;
    std::sort(rows.begin(), rows.end());
    // Once sorted, the rows must be exactly 1..n, so every row appears once.
    for (size_t k = 0; k < rows.size(); ++k) ASSERT_EQ(rows[k], static_cast<int32_t>(k + 1));
    for (size_t r = 0; r < keys.size(); ++r) ASSERT_EQ(heap.GetAry(static_cast<int32_t>(r + 1)), keys[r]);
}

// The heap sort's steps written out on the keys themselves, swapping keys and rows together: whatever OrdHeap
// compares internally, the rows must land exactly where these steps put them.
std::vector<int32_t> HeapSortedRows(std::vector<std::string> Keys) {
    const size_t n = Keys.size();
    // A dummy key at index 0 puts the children of p at 2p and 2p+1.
    Keys.insert(Keys.begin(), std::string());
    std::vector<int32_t> rows(n + 1);
    for (size_t i = 0; i <= n; ++i) rows[i] = static_cast<int32_t>(i);
    const auto swap = [&](size_t a, size_t b) {
        std::swap(Keys[a], Keys[b]);
        std::swap(rows[a], rows[b]);
    };
    // A key moves up only while strictly greater than its parent, so an equal key stays below.
    for (size_t i = 2; i <= n; ++i)
        for (size_t c = i; c != 1 && Keys[c] > Keys[c / 2]; c /= 2) swap(c / 2, c);
    // With keys b, a, b: the heap is unchanged; swapping 1 and 3 gives b(3), a(2), b(1); swapping
    // 1 and 2 gives a(2), b(3), b(1), so the rows come out as 2, 3, 1.
    for (size_t k = n; k >= 2; --k) {
        swap(1, k);
        for (size_t p = 1, m = k - 1;;) {
            size_t c = 2 * p;
            if (c > m) break;
            // On equal children the left one is taken.
            if (c + 1 <= m && Keys[c + 1] > Keys[c]) ++c;
            // On equality the sift stops, which fixes where ties land.
            if (Keys[p] >= Keys[c]) break;
            swap(c, p);
            p = c;
        }
    }
    // Drops the dummy slot.
    return {rows.begin() + 1, rows.end()};
}

TEST(OrdHeapTest, ManyTiesLandWhereTheHeapSortStepsPutThem) {
    std::mt19937 random(7);
    for (size_t n : {2u, 3u, 17u, 1000u, 9000u}) {
        std::vector<std::string> keys;
        for (size_t i = 0; i < n; ++i) {
            std::string key = "Zona" + std::to_string(random() % 4);
            // About half the keys get a NUL and a digit, so ties and NUL comparisons are common.
            if (random() % 2) key += '\0' + std::to_string(random() % 6);
            keys.push_back(key);
        }
        EXPECT_EQ(RowsInOrder(Sorted(keys)), HeapSortedRows(keys)) << n << " rows";
    }
}

TEST(OrdHeapTest, ZeroRowsIsAnEmptyIndex) {
    const OrdHeap heap = Sorted({});
    EXPECT_EQ(heap.Count(), 0);
    EXPECT_THROW(heap.GetIndex(1), std::out_of_range);
}

TEST(OrdHeapTest, ResetStartsOver) {
    OrdHeap heap = Sorted({"b", "a"});
    // Reset drops the old keys and index: each row reads as an empty key and each position as row
    // 0 until CreaIndice.
    heap.Reset(3);
    EXPECT_EQ(heap.Count(), 3);
    EXPECT_EQ(heap.GetAry(2), "");
    EXPECT_EQ(heap.GetIndex(3), 0);
}

TEST(OrdHeapTest, UseBeforeResetThrows) {
    OrdHeap heap;
    EXPECT_THROW(heap.SetAry(1, "a"), std::logic_error);
    EXPECT_THROW(heap.GetAry(1), std::logic_error);
    EXPECT_THROW(heap.CreaIndice(), std::logic_error);
    EXPECT_THROW(heap.GetIndex(1), std::out_of_range);
}

TEST(OrdHeapTest, RowOrPositionOutOfRangeThrows) {
    OrdHeap heap = Sorted({"b", "a"});
    EXPECT_THROW(heap.SetAry(0, "a"), std::out_of_range);
    EXPECT_THROW(heap.SetAry(3, "a"), std::out_of_range);
    EXPECT_THROW(heap.GetAry(0), std::out_of_range);
    EXPECT_THROW(heap.GetAry(3), std::out_of_range);
    EXPECT_THROW(heap.GetIndex(0), std::out_of_range);
    EXPECT_THROW(heap.GetIndex(3), std::out_of_range);
    // Rows and positions run from 1 to Count, so 0 and 3 are out of range for two rows.
    EXPECT_THROW(heap.Reset(-1), std::out_of_range);
}

}  // namespace
}  // namespace norvanta
