#include "data/level_index.h"

#include <algorithm>
#include <utility>

namespace norvanta::data {

namespace {

// The heap sort over positions 1..n of rows and ranks, which are swapped together. Comparing ranks gives every
// comparison the outcome comparing the keys would, so the rows land where sorting the keys would leave them.
class HeapSort {
public:
    explicit HeapSort(const std::vector<int>& ranks) : mRows(ranks.size() + 1), mRanks(ranks.size() + 1) {
        // Position 0 is unused, so that a parent's children are at 2p and 2p + 1.
        for (std::size_t row = 0; row < ranks.size(); ++row) {
            mRows[row + 1] = static_cast<int>(row);
            mRanks[row + 1] = ranks[row];
        }
    }

    std::vector<int> Run() && {
        const int n = static_cast<int>(mRows.size()) - 1;
        for (int i = 2; i <= n; ++i) SiftUp(i);
        for (int k = n; k >= 2; --k) {
            Swap(1, k);
            SiftDown(k - 1);
        }
        mRows.erase(mRows.begin());
        return std::move(mRows);
    }

private:
    // Moves the key at i up only past a strictly smaller parent.
    void SiftUp(int i) {
        for (int c = i; c != 1 && mRanks[c] > mRanks[c / 2]; c /= 2) Swap(c / 2, c);
    }

    // Moves the root's key down only below a strictly greater child; of two equal children the left one is taken.
    void SiftDown(int m) {
        int p = 1;
        for (;;) {
            int c = 2 * p;
            if (c > m) return;
            // Without a branch, which the processor could not predict: when c + 1 > m, position c + 1 still
            // exists (m < n here) and its rank is read but not used.
            c += static_cast<int>(c + 1 <= m) & static_cast<int>(mRanks[c + 1] > mRanks[c]);
            if (mRanks[p] >= mRanks[c]) return;
            Swap(c, p);
            p = c;
        }
    }

    void Swap(int a, int b) {
        std::swap(mRows[a], mRows[b]);
        std::swap(mRanks[a], mRanks[b]);
    }

    std::vector<int> mRows;
    std::vector<int> mRanks;
};

// Where no two keys are equal there is one order, whatever sorts them: each row's rank is its position. The heap
// sort's steps matter only where keys tie.
std::vector<int> Order(const std::vector<int>& ranks) {
    const std::size_t n = ranks.size();
    if (n == 0 || static_cast<std::size_t>(*std::max_element(ranks.begin(), ranks.end())) != n - 1)
        return HeapSort(ranks).Run();
    std::vector<int> rows(n);
    for (std::size_t row = 0; row < n; ++row) rows[static_cast<std::size_t>(ranks[row])] = static_cast<int>(row);
    return rows;
}

}  // namespace

LevelIndex::LevelIndex(const std::vector<int>& ranks) : mRows(Order(ranks)) {}

}  // namespace norvanta::data
