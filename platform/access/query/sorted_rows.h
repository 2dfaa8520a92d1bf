// A statement's rows put in the order of its ORDER BY by the reader rather than by SQLite's sorter, which compares
// each pair of rows through their records and the collation's callback (reader/stored_query_run.cpp says when and
// what it wins). The terms' values come after each row's own, as further columns of the statement.
#pragma once

#include "platform/access/query/row_values.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace norvanta::access::query {

class SortedRows {
public:
    // Rows of columns values each, followed by one value for each term of the ORDER BY, descending where said.
    SortedRows(std::size_t columns, std::vector<bool> descending);

    // Keeps a copy of row: its columns, then its terms' values.
    void Add(std::span<const RowValue> row);
    // Orders the rows kept as SQLite orders them by "term COLLATE JET [DESC], ...": NULL first (last where
    // descending), then numbers by their value, texts by JET, blobs by their bytes; rows alike in every term in the
    // order they were added, as SQLite's sorter keeps them.
    void Sort();
    std::size_t Count() const { return mRows.size(); }
    // The room the rows take, and their sort, about what SQLite's sorter would have taken for them.
    std::size_t Bytes() const {
        return mBytes.capacity() + mRows.capacity() * sizeof(Row) +
               mRows.size() * (sizeof(RowValue) + sizeof(std::size_t) + sizeof(Row));
    }
    // The columns of the r-th row in order into row, valid while the object lives.
    void Read(std::size_t r, std::vector<RowValue>& row) const;

private:
    // Where a row's values and its terms' values start in mBytes.
    struct Row {
        std::size_t values;
        std::size_t terms;
    };
    // The order of two rows by their terms but the first.
    int CompareAfterFirst(const Row& a, const Row& b) const;

    std::size_t mColumns;
    std::vector<bool> mDescending;
    // Each value as its type, and then, unless NULL, its number (8 bytes), its size (4 bytes) and its bytes.
    std::string mBytes;
    std::vector<Row> mRows;
};

}  // namespace norvanta::access::query
