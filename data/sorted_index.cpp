#include "data/sorted_index.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>

namespace norvanta {

namespace {
void CheckRange(int32_t Index, int32_t Count, const char* What) {
    if (Index < 1 || Index > Count)
        throw std::out_of_range(std::string("OrdHeap: ") + What + " " + std::to_string(Index) + " outside 1.." +
                                std::to_string(Count));
}
}  // namespace

void OrdHeap::Reset(int32_t RigheMass) {
    if (RigheMass < 0) throw std::out_of_range("OrdHeap: negative row count " + std::to_string(RigheMass));
    // Slot 0 is unused so that rows and positions count from 1.
    KeyAry.assign(static_cast<size_t>(RigheMass) + 1, std::string());
    IndexAry.assign(static_cast<size_t>(RigheMass) + 1, 0);
    mRigheMass = RigheMass;
    mIsReset = true;
}

void OrdHeap::SetAry(int32_t Index, std::string Value) {
    CheckReset();
    CheckRange(Index, mRigheMass, "row");
    KeyAry[Index] = std::move(Value);
}

const std::string& OrdHeap::GetAry(int32_t Index) const {
    CheckReset();
    CheckRange(Index, mRigheMass, "row");
    return KeyAry[Index];
}

int32_t OrdHeap::GetIndex(int32_t Index) const {
    CheckRange(Index, mRigheMass, "position");
    return IndexAry[Index];
}

void OrdHeap::CreaIndice() {
    CheckReset();
    RankKeys();
    for (int32_t i = 1; i <= mRigheMass; ++i) IndexAry[i] = i;
    HeapSort();
    RankAry = {};
}

// Gives each row the dense rank of its key: 0 for the smallest key, one more for each next distinct key.
void OrdHeap::RankKeys() {
    std::vector<int32_t> byKey(static_cast<size_t>(mRigheMass));
    std::iota(byKey.begin(), byKey.end(), 1);
    std::sort(byKey.begin(), byKey.end(), [this](int32_t a, int32_t b) { return KeyAry[a] < KeyAry[b]; });
    RankAry.assign(static_cast<size_t>(mRigheMass) + 1, 0);
    int32_t rank = 0;
    for (size_t k = 1; k < byKey.size(); ++k) {
        if (KeyAry[byKey[k]] != KeyAry[byKey[k - 1]]) ++rank;
        RankAry[byKey[k]] = rank;
    }
}

// The exact steps below decide where equal keys land, so they are not to be swapped for std::sort.
void OrdHeap::HeapSort() {
    const int32_t n = mRigheMass;
    for (int32_t i = 2; i <= n; ++i) SiftUp(i);
    for (int32_t k = n; k >= 2; --k) {
        Swap(1, k);
        SiftDown(k - 1);
    }
}

// Moves the key at i up only past a strictly smaller parent.
void OrdHeap::SiftUp(int32_t i) {
    int32_t c = i;
    while (c != 1) {
        const int32_t p = c / 2;
        if (SortedRank(c) <= SortedRank(p)) return;
        Swap(p, c);
        c = p;
    }
}

// Moves the key at the root down only below a strictly greater child; on equal children the left one is taken.
void OrdHeap::SiftDown(int32_t m) {
    int32_t p = 1;
    for (;;) {
        int32_t c = 2 * p;
        if (c > m) return;
        // Without a branch, which the processor could not predict: when c + 1 > m it is still a position of
        // the index (m < Count() here), and its rank is read but not used.
        c += static_cast<int32_t>(c + 1 <= m) & static_cast<int32_t>(SortedRank(c + 1) > SortedRank(c));
        if (SortedRank(p) >= SortedRank(c)) return;
        Swap(c, p);
        p = c;
    }
}

void OrdHeap::Swap(int32_t a, int32_t b) {
    std::swap(IndexAry[a], IndexAry[b]);
    std::swap(RankAry[a], RankAry[b]);
}

void OrdHeap::CheckReset() const {
    if (!mIsReset) throw std::logic_error("OrdHeap: used before Reset");
}

}  // namespace norvanta
