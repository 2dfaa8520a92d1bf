// OrdHeap sorts one text key per row and tells, for each sorted position, which row holds the key found
// there. The caller keeps its own table and reaches it through GetIndex; the rows are never moved.
//
// Keys compare by code unit (no case folding, no locale). The sort is a heap sort whose exact steps fix
// where equal keys land, so the order of rows with equal keys is part of the contract.
//
// Calling order: Reset, SetAry for every row, CreaIndice, then any number of GetIndex and GetAry.
// Rows and positions count from 1. A row or position outside 1..Count() is a programming error and throws
// std::out_of_range; SetAry, GetAry or CreaIndice before Reset throws std::logic_error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace norvanta {

class OrdHeap {
public:
    // Starts over with RigheMass empty keys (0 is allowed: an index of nothing).
    void Reset(int32_t RigheMass);
    void SetAry(int32_t Index, std::string Value);
    const std::string& GetAry(int32_t Index) const;
    // The row whose key stands at sorted position Index (0 until CreaIndice has run).
    int32_t GetIndex(int32_t Index) const;
    void CreaIndice();

    int32_t Count() const { return mRigheMass; }

private:
    void RankKeys();
    void HeapSort();
    void SiftUp(int32_t i);
    void SiftDown(int32_t m);
    // The heap sort compares the ranks of the keys, not the keys: equal keys have equal ranks and a smaller key
    // a smaller rank, so every comparison has the outcome comparing the keys would, and the rows land in the
    // same places. RankAry is swapped along with IndexAry, so it holds the rank of the key at each position.
    int32_t SortedRank(int32_t k) const { return RankAry[k]; }
    void Swap(int32_t a, int32_t b);
    void CheckReset() const;

    std::vector<std::string> KeyAry;  // [0] unused: positions count from 1
    std::vector<int32_t> IndexAry;
    std::vector<int32_t> RankAry;     // only while CreaIndice runs
    int32_t mRigheMass = 0;
    bool mIsReset = false;
};

}  // namespace norvanta
