// A rebuilt SELECT as one SQLite statement over the reader's copy of the file, where each table is a table of
// the same name and each saved query a view of the same name.
//
// Besides each expression's translation (jet_expression.h): text that DISTINCT, GROUP BY and ORDER BY compare
// uses the collation JET, as Jet ignores case there too, and so do the computed output columns, for the queries
// that compare a saved query's columns; TOP n becomes LIMIT n (without the ties that Jet adds at
// the last place); an output column that is neither a plain column nor named gets the name Jet gives it, Expr1000
// and up.
//
// DISTINCTROW keeps one row for each distinct set of records of the tables whose columns the query shows: it
// groups by their rowids. It changes nothing when the query shows columns of all its tables, groups or sums; and
// it reads as a plain SELECT where the query shows a column without naming its table, or columns of a saved query
// (a view has no rowids).
#pragma once

#include "platform/access/query/select_query.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvanta::access::query {

// Whether a source of the query (by its name) is a table rather than a saved query.
using TableTest = std::function<bool(const std::string& source)>;

// One SELECT. Throws Refusal, naming the query, when an expression is outside what jet_expression.h translates.
std::string SqliteSelect(std::string_view queryName, const SelectQuery& query, const TableTest& isTable);

// A SELECT for the reader's own plan (reader/stored_query_run.h): its joins in the order it writes them, and no
// ORDER BY, the values of its terms being among the statement's columns.
struct OrderedApart {
    std::string sql;
    // Of each term, how many of the statement's columns follow the one that holds its value: counted from the last,
    // as the columns a star stands for are known to SQLite alone.
    std::vector<std::size_t> termsFromEnd;
};

// SqliteSelect(query) in the written order of its FROM clause, each inner join and comma a CROSS JOIN (FromWriting),
// and without its ORDER BY, for the rows to be ordered as SQLite would order them by "term COLLATE JET [DESC]"
// (sorted_rows.h): a term that is the same expression as an output column, with no star after it, is read from that
// column, which holds the same value; any other comes as a further output column after query's own. Nothing where
// the query is not of the shape that plan takes: no ORDER BY, or a term that could mean something else as an output
// column (an unqualified name, a number) or is an aggregate; a TOP, a GROUP BY or HAVING, or a DISTINCTROW that
// groups; a source that is no table; a RIGHT JOIN, or a join whose right side is a join, or after a comma. Throws
// as SqliteSelect does.
std::optional<OrderedApart> SqliteSelectInWrittenOrder(std::string_view queryName, const SelectQuery& query,
                                                       const TableTest& isTable);

// The union of parts, the SQLite statements of compound's SELECTs in their order, joined and ordered as compound
// says. UNION compares their columns as the first part's do: text with the collation JET, ignoring case, as Jet
// does. Throws Refusal, naming the query, when an ORDER BY term is outside what jet_expression.h translates.
std::string SqliteUnion(std::string_view queryName, const CompoundSelect& compound,
                        const std::vector<std::string>& parts);

}  // namespace norvanta::access::query
