// Where a statement reads a table only through an automatic index (one SQLite makes for the statement alone, from
// the table's rows, to look rows up by columns the table has no index on), the order of the table's rows shows
// only among rows the index holds alike in its columns: they follow one another in the index as they do in the
// table. A copy of the table may then be laid out in the index's order without changing the statement's rows or
// their order, as long as rows alike in those columns keep their order (reader/stored_query_run.cpp does it).
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvanta::access::query {

// The columns by which statement sql, prepared on connection as it stands, looks table up in an automatic index,
// as their positions among columns (the table's, in order) and in the index's order, when that index is the only
// way the statement reads table. label is the name the statement calls the table by (its alias, or its own), which
// SQLite's plan (EXPLAIN QUERY PLAN) names it by; the caller makes sure that the statement reads the table once
// and that no other table or query of the statement goes by that name. Nothing when the plan reads the table
// otherwise, or not at all, or does not read as expected: the copy is then left in the file's order.
std::optional<std::vector<std::size_t>> AutomaticIndexColumns(sqlite3* connection, const std::string& sql,
                                                              std::string_view table, std::string_view label,
                                                              const std::vector<std::string>& columns);

}  // namespace norvanta::access::query
