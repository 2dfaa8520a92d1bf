// A statement's rows put in the order of its ORDER BY by the reader rather than by SQLite's sorter, which compares
// each pair of rows through their records and the collation's callback (reader/stored_query_run.h says when). The
// terms' values are columns of the statement: some of the row's own, or further ones after them.
#pragma once

#include "platform/access/query/packed_rows.h"
#include "platform/access/query/row_values.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace norvanta::access::query {

class SortedRows {
public:
    // Rows of columns values each, ordered by the values at terms (each a place in the row that Add is given), those
    // of the ORDER BY in its order, each descending where said.
    SortedRows(std::size_t columns, std::vector<std::size_t> terms, std::vector<bool> descending);

    // Keeps a copy of row's columns, then of its terms' values.
    void Add(std::span<const RowValue> row);
    // Orders the rows kept as SQLite orders them by "term COLLATE JET [DESC], ...": NULL first (last where
    // descending), then numbers by their value, texts by JET, blobs by their bytes; rows alike in every term in the
    // order they were added.
    void Sort();
    std::size_t Count() const { return mValues.Count(); }
    // The room the rows take, and their sort, about what SQLite's sorter would have taken for them.
    std::size_t Bytes() const {
        return mValues.Bytes() + mTermValues.Bytes() + Count() * (sizeof(RowValue) + sizeof(std::size_t));
    }
    // The columns of the r-th row in order, once sorted, into row, valid while the object lives.
    void Read(std::size_t r, std::vector<RowValue>& row) const;

private:
    // The number of each row's first term, from 0, the same value (of the same type, with the same number or the
    // same bytes) alike; distinct gets each number's value.
    std::vector<std::uint32_t> NumberFirstTerms(std::vector<RowValue>& distinct) const;
    // The order of rows a and b by their terms but the first.
    int CompareAfterFirst(std::size_t a, std::size_t b) const;

    std::size_t mColumns;
    std::vector<std::size_t> mTerms;
    std::vector<bool> mDescending;
    PackedRows mValues;                           // each row's columns
    PackedRows mTermValues;                       // each row's terms' values
    std::vector<RowValue> mAdded;                 // the terms of the row being added, kept for their room
    mutable std::vector<RowValue> mLeft, mRight;  // two rows' terms being compared
    std::vector<std::size_t> mOrder;              // the rows' positions in order, once sorted
};

}  // namespace norvanta::access::query
