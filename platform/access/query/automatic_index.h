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

// How a statement looks a table up in an automatic index: by columns, as their positions among the table's columns
// in the index's order; whether the index holds only rows that pass a test of the table's own (partial); whether
// it also holds the other columns the statement reads (covering: they then order the rows alike in the looked-up
// ones, each compared byte by byte, before the rows' own order).
struct AutomaticIndex {
    std::vector<std::size_t> columns;
    bool partial = false;
    bool covering = false;
    bool operator==(const AutomaticIndex&) const = default;
};

// The automatic index by which a statement whose plan is plan (QueryPlan) looks table up, when that index is the
// only way the statement reads table. label is the name the statement calls the table by (its alias, or its own),
// which SQLite's plan (EXPLAIN QUERY PLAN) names it by; the caller makes sure that the statement reads the table
// once and that no other table or query of the statement goes by that name. Nothing when the plan reads the table
// otherwise, or not at all, or does not read as expected: the copy is then left in the file's order.
std::optional<AutomaticIndex> AutomaticIndexOf(const std::vector<std::string>& plan, std::string_view table,
                                               std::string_view label, const std::vector<std::string>& columns);

// SQLite's plan of statement sql on connection as it stands, a line for each step: the number of the line it is
// part of (0 for none, else 1 + its place), a space, and what it does. Nothing when SQLite cannot prepare it.
std::optional<std::vector<std::string>> QueryPlan(sqlite3* connection, const std::string& sql);

}  // namespace norvanta::access::query
