// The places in the order of one level: ascending by the names from that level down to the city, compared by
// code unit, so that in a level's own index the rows of one name lie together and the names ascend.
//
// Rows whose names are all equal land where a heap sort with fixed steps leaves them (heap sort is not stable),
// and that order is part of the contract: a pick of a homonymous city shows the first of its rows.
#pragma once

#include <vector>

namespace norvanta::data {

class LevelIndex {
public:
    LevelIndex() = default;
    // ranks[row] is the dense rank of the row's key: 0 for the smallest, one more for each next distinct key.
    explicit LevelIndex(const std::vector<int>& ranks);

    int Size() const { return static_cast<int>(mRows.size()); }
    // The row at a position, counted from 0; throws std::out_of_range outside 0..Size() - 1.
    int RowAt(int position) const { return mRows.at(static_cast<std::size_t>(position)); }

private:
    std::vector<int> mRows;
};

}  // namespace norvanta::data
