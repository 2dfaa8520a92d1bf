// A table's rows held in the reader's own memory and read by SQLite as a virtual table, in place of a copy in
// SQLite's b-trees, for a statement whose plan the reader makes itself (stored_query_run.h): SQLite would copy the
// rows into the table, then into an index of its own for each look-up. A held table gives its rows in the file's
// order, all of them or those a look-up by equality finds, so that the statement's rows come in the order the reader
// defines; and it looks rows up through a table of their keys (query/equality_key.h), made at the first look-up by
// those columns.
#pragma once

#include "platform/access/query/packed_rows.h"
#include "platform/access/reader/access_file.h"

#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

namespace norvanta::access::reader {

// The type a column of a table is declared with in the copy, and so how SQLite compares its values.
const char* DeclaredType(ColumnType type);

// A table's columns and rows.
struct HeldTable {
    std::vector<TableColumn> columns;
    query::PackedRows rows;
};

// Adds to connection the module that makes a held table: `CREATE VIRTUAL TABLE name USING norvanta_held` reads
// tables.at(name), which must stay where it is while connection uses it, and may take its rows until the statement
// that reads it runs. A held table is read in the file's order: all of its rows, or, where SQLite asks for rows equal
// to given values in some of its text columns (compared with JET) and number columns, those that are, in the same
// order, and SQLite tests them no further. A value is alike to a column's as the key of equality_key.h says, and a
// text is alike to no number: Access refuses to compare a text with a number ("type mismatch"), where SQLite would
// compare them as it converts one or the other.
void AddHeldTables(sqlite3* connection, const std::map<std::string, HeldTable>& tables);

}  // namespace norvanta::access::reader
