// The rows of a statement less those Jet holds equal to an earlier one: what SELECT DISTINCT gives, kept by a hash
// of each row's key rather than by SQLite's temporary b-tree (reader/stored_query_run.cpp says why).
#pragma once

#include <sqlite3.h>

#include <string>
#include <unordered_set>

namespace norvanta::access::query {

class DistinctRows {
public:
    // Whether the current row of statement is the first of its kind, as Jet compares rows: NULL equals NULL,
    // numbers by their value (1 and 1.0 alike), texts by JET (ignoring case), blobs by their bytes, and values of
    // different kinds differ. Remembers the row.
    bool IsNew(sqlite3_stmt* statement);

private:
    std::unordered_set<std::string> mSeen;
    std::string mKey;  // the current row's, kept for its room
};

}  // namespace norvanta::access::query
