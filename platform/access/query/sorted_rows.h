// A statement's rows put in the order of its ORDER BY by the reader rather than by SQLite's sorter, which compares
// each pair of rows through their records and the collation's callback (reader/stored_query_run.h says when). The
// terms' values are columns of the statement: some of the row's own, or further ones after them.
#pragma once

#include "data/name_table.h"
#include "platform/access/query/packed_rows.h"
#include "platform/access/query/row_values.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace norvanta::access::query {

class SortedRows {
public:
    // Rows of columns values each, ordered by the values at terms (each a place in the row that Add is given), those
    // of the ORDER BY in its order, each descending where said.
    SortedRows(std::size_t columns, std::vector<std::size_t> terms, std::vector<bool> descending);

    // Keeps a copy of row, its columns and its terms' values.
    void Add(std::span<const RowValue> row);
    // Orders the rows kept as SQLite orders them by "term COLLATE JET [DESC], ...": NULL first (last where
    // descending), then numbers by their value, texts by JET, blobs by their bytes; rows alike in every term in the
    // order they were added.
    void Sort();
    std::size_t Count() const { return mRows.Count(); }
    // The room the rows take, and their sort, about what SQLite's sorter would have taken for them.
    std::size_t Bytes() const {
        return mRows.Bytes() + mFirstTerms.Bytes() + Count() * (sizeof(RowValue) + sizeof(std::size_t));
    }
    // The columns of the r-th row in order, once sorted, into row, valid while the object lives.
    void Read(std::size_t r, std::vector<RowValue>& row) const;

private:
    // The order of rows a and b by their terms but the first.
    int CompareAfterFirst(std::size_t a, std::size_t b) const;

    std::size_t mColumns;
    std::vector<std::size_t> mTerms;
    std::vector<bool> mDescending;
    PackedRows mRows;
    // Each distinct first term, numbered as met (the same value, of the same type, with the same number or the same
    // bytes, alike), the row it was first met in, and each row's number.
    data::NameTable mFirstTerms;
    std::vector<std::size_t> mFirstMetIn;
    std::vector<std::uint32_t> mFirstTermOf;
    std::string mKey;                 // the key of the row being added, kept for its room
    std::vector<std::size_t> mOrder;  // the rows' positions in order, once sorted
};

}  // namespace norvanta::access::query
