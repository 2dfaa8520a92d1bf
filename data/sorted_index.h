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
    void HeapSort();
    void SiftUp(int32_t i);
    void SiftDown(int32_t m);
    // The key at sorted position k. The keys in sorted order are KeyAry read through IndexAry: sorting the
    // row numbers alone moves exactly what swapping a sorted copy of the keys beside them would, without a
    // second copy of every key.
    const std::string& SortedAry(int32_t k) const { return KeyAry[IndexAry[k]]; }
    void Swap(int32_t a, int32_t b);
    void CheckReset() const;

    std::vector<std::string> KeyAry;  // [0] unused: positions count from 1
    std::vector<int32_t> IndexAry;
    int32_t mRigheMass = 0;
    bool mIsReset = false;
};

}  // namespace norvanta
