// Rows of values kept one after another, each value as its type and then, unless NULL, its number (8 bytes, a
// number's only) and its size and bytes (4 bytes and more), about the room a file gives them rather than a RowValue's
// 40 bytes and more: the rows of a table the reader holds (reader/held_table.h), and those it sorts (sorted_rows.h).
#pragma once

#include "data/name_list.h"
#include "platform/access/query/row_values.h"

#include <cstddef>
#include <span>
#include <vector>

namespace norvanta::access::query {

class PackedRows {
public:
    // Keeps a copy of row's values, under the next number (0 for the first).
    void Add(std::span<const RowValue> row);
    std::size_t Count() const { return mRows.Size(); }
    // The room the rows take.
    std::size_t Bytes() const { return mRows.Bytes() + 4 * mRows.Size(); }
    // The values of row r, below Count(), into row (resized to as many as the row has), its texts valid while the
    // object lives and takes no more rows.
    void Read(std::size_t r, std::vector<RowValue>& row) const;
    // The value at column of row r, as Read gives it; column must be below the row's count of values.
    RowValue Value(std::size_t r, std::size_t column) const;

private:
    data::NameList mRows;    // each row as one text of its values' bytes
    std::vector<char> mRow;  // the row being added, kept for its room
};

}  // namespace norvanta::access::query
