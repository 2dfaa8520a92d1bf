// The rows of a statement less those Jet holds alike to an earlier one: what SELECT DISTINCT gives, kept by the
// key of each row (equality_key.h) in a table of the keys seen rather than by SQLite's temporary b-tree
// (reader/stored_query_run.cpp says why).
#pragma once

#include "data/name_table.h"
#include "platform/access/query/row_values.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace norvanta::access::query {

class DistinctRows {
public:
    // Whether row is the first of its kind, as Jet compares rows: NULL equals NULL, numbers by their value (1 and
    // 1.0 alike), texts by JET (ignoring case), blobs by their bytes, and values of different kinds differ.
    // Remembers the row.
    bool IsNew(std::span<const RowValue> row);

private:
    data::NameTable mKeys;  // of the rows seen
    std::string mKey;       // the current row's, kept for its room
    // The last row's leading texts (those before its first value that is no text), and where each column's part of
    // its key ends: the next row's leading texts that are the same keep their part of the key rather than make it
    // again, as the rows of a province come together with its region and zone. qryPrgmTutte takes 1,311 rather than
    // 1,463 million instructions (callgrind, the helper's work, placesB grown to 150,000 places).
    std::vector<std::string> mLastTexts;
    std::size_t mLeadingTexts = 0;
    std::vector<std::size_t> mKeyEnds;
};

}  // namespace norvanta::access::query
