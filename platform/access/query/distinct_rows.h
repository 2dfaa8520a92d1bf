// The rows of a statement less those Jet holds equal to an earlier one: what SELECT DISTINCT gives, kept by a hash
// of each row's key rather than by SQLite's temporary b-tree (reader/stored_query_run.cpp says why).
#pragma once

#include "platform/access/query/blocks.h"
#include "platform/access/query/row_values.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace norvanta::access::query {

class DistinctRows {
public:
    // Whether row is the first of its kind, as Jet compares rows: NULL equals NULL, numbers by their value (1 and
    // 1.0 alike), texts by JET (ignoring case), blobs by their bytes, and values of different kinds differ.
    // Remembers the row.
    bool IsNew(std::span<const RowValue> row);

private:
    // A key kept; nothing marks a free slot.
    struct Slot {
        const char* key = nullptr;
        std::uint32_t size = 0;
        std::uint32_t hash = 0;
    };
    bool Insert(std::string_view key);
    void Grow();

    // The keys of the rows seen, found through an open-addressed table rather than an unordered_set<std::string>
    // with a node and a string made for each row: 448 against 498 million instructions at 150,000 places (callgrind,
    // qryPrgmTutte), and no node to free. The keys lie in blocks that never move, rather than in a string that is
    // copied as it grows, and a slot takes 16 rather than 24 bytes: at 150,000 places the helper then takes 16,700
    // rather than 23,000 pages from the system, 148 rather than 173 ms of the processor (medians of 31 runs in turn),
    // and 1,169 rather than 1,179 million instructions (callgrind). The table is at most three quarters full rather
    // than half: 12,500 rather than 14,600 pages, 135 rather than 140 ms (medians of 41 runs in turn), and no more
    // instructions, at 150,000 places as at 190,000, where it is nearly three quarters full (callgrind).
    Blocks mKeys;
    std::vector<Slot> mSlots;
    std::size_t mCount = 0;
    std::string mKey;  // the current row's, kept for its room
    // The last row's leading texts (those before its first value that is no text), and where each column's part of
    // its key ends: the next row's leading texts that are the same keep their part of the key rather than make it
    // again. The rows often share them (a province's places come together in the query's order, with its region
    // and zone): qryPrgmTutte of 150,000 places takes 1,105.3 rather than 1,154.7 million instructions, of 9,000
    // places 72.9 rather than 75.9 (callgrind, the whole helper); 163 rather than 175 ms of the processor at 150,000
    // places (medians of 31 runs in turn).
    std::vector<std::string> mLastTexts;
    std::size_t mLeadingTexts = 0;
    std::vector<std::size_t> mKeyEnds;
};

}  // namespace norvanta::access::query
