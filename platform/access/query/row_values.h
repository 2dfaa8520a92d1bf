// A statement's row read out of SQLite: each value's type, its number, and its bytes, so that rows can be kept,
// compared and ordered after the statement has moved on (distinct_rows.h, sorted_rows.h).
#pragma once

#include <sqlite3.h>

#include <string_view>
#include <vector>

namespace norvanta::access::query {

struct RowValue {
    int type = SQLITE_NULL;  // SQLITE_NULL, SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT or SQLITE_BLOB
    sqlite3_int64 integer = 0;
    double real = 0;
    // A text's bytes, a blob's, or a number as SQLite writes it as text; empty for NULL.
    std::string_view bytes;
};

// The first count columns of statement's current row into row (resized to count), its bytes valid until the
// statement moves on.
void ReadRow(sqlite3_stmt* statement, int count, std::vector<RowValue>& row);

}  // namespace norvanta::access::query
