// A statement's rows put in the order of its ORDER BY by the reader rather than by SQLite's sorter, which compares
// each pair of rows through their records and the collation's callback (reader/stored_query_run.cpp says when and
// what it wins). The terms' values are columns of the statement: some of the row's own, or further ones after them.
#pragma once

#include "platform/access/query/blocks.h"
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
    // order they were added, as SQLite's sorter keeps them.
    void Sort();
    std::size_t Count() const { return mRows.size(); }
    // The room the rows take, and their sort, about what SQLite's sorter would have taken for them.
    std::size_t Bytes() const {
        return mBlocks.Bytes() + mRows.capacity() * sizeof(Row) + mRows.size() * kSortBytesARow;
    }
    // The columns of the r-th row in order, once sorted, into row, valid while the object lives.
    void Read(std::size_t r, std::vector<RowValue>& row) const;

private:
    // Where a row's values and its terms' values start.
    struct Row {
        const char* values;
        const char* terms;
    };
    static constexpr std::size_t kSortBytesARow = sizeof(RowValue) + sizeof(std::size_t);
    // The number of each row's first term, from 0, the same value (of the same type, with the same number or the
    // same bytes) alike, through an open-addressed table (at most half full); distinct gets each number's value.
    std::vector<std::uint32_t> NumberFirstTerms(std::vector<RowValue>& distinct) const;
    // The order of two rows by their terms but the first.
    int CompareAfterFirst(const Row& a, const Row& b) const;

    std::size_t mColumns;
    std::vector<std::size_t> mTerms;
    std::vector<bool> mDescending;
    // The rows' values, each as its type, and then, unless NULL, its number (8 bytes, a number's only), its size (4
    // bytes) and its bytes, in blocks that never move: a block that grew by moving would take twice the room for a
    // while. At 150,000 places the helper then takes 23,400 rather than 27,600 pages from the system, and 416 rather
    // than 443 ms of processor (medians of 31 runs in turn, qryPrgmTutte). Keeping no number for a text takes it to
    // 14,600 rather than 16,500 pages, 142 rather than 156 ms (medians of 41 runs in turn), for 1,156 rather than
    // 1,154 million instructions (callgrind).
    Blocks mBlocks;
    std::vector<Row> mRows;
    std::vector<std::size_t> mOrder;  // the rows' positions in order, once sorted
};

}  // namespace norvanta::access::query
