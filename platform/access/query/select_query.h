// A stored SELECT as Access keeps it, rebuilt from its MSysQueries rows: the statement's parts with their
// expressions still in Jet SQL, exactly as stored. JetSql() writes it out the way Access shows it; sqlite_select.h
// turns it into a statement for SQLite.
//
// Joins nest as Access nests them: the join rows are taken in their stored order, and each one joins the two
// sources (or the joins already holding them) that it names. A second row for two sources already joined adds its
// condition in front of the others, with AND, as Access shows it.
#pragma once

#include "platform/access/query/query_row.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvanta::access::query {

enum class JoinKind { Inner = 1, Left = 2, Right = 3 };

struct JoinNode;

// A table or saved query with its alias, or a join of two such items.
struct FromItem {
    std::string source;  // a table or query name; empty for a join
    std::optional<std::string> alias;
    std::unique_ptr<JoinNode> join;

    // The name the query's joins and expressions use for it: the alias, or else the source's name.
    const std::string& Key() const { return alias ? *alias : source; }
};

struct JoinNode {
    JoinKind kind = JoinKind::Inner;
    FromItem left;
    FromItem right;
    std::vector<std::string> conditions;  // joined with AND
};

struct OutputColumn {
    std::string expression;  // "Table1.*", "[FirstName] & " " & [LastName]"
    std::optional<std::string> alias;
};

struct OrderTerm {
    std::string expression;
    bool descending = false;
};

struct SelectQuery {
    bool distinct = false;
    bool distinctRow = false;
    std::optional<long> top;  // TOP n
    bool selectStar = false;  // SELECT *, with no other output column
    std::vector<OutputColumn> columns;
    std::vector<FromItem> from;
    std::optional<std::string> where;
    std::vector<std::string> groupBy;
    std::optional<std::string> having;
    std::vector<OrderTerm> orderBy;
};

// Rebuilds the query name from its MSysQueries rows, in their stored order. Throws Refusal, naming the query and
// what is not supported, for any kind other than a plain SELECT (union, crosstab, action, pass-through and
// data-definition queries), declared parameters, TOP n PERCENT, a source in another database, and for rows that
// do not make a SELECT (no output column, a join naming a source the query does not have, an unknown attribute).
SelectQuery RebuildSelect(std::string_view name, const std::vector<QueryRow>& rows);

// The statement in Jet SQL on one line: "SELECT DISTINCT Table1.*, Table2.col1 FROM ([Table1] LEFT JOIN [Table2]
// ON Table1.col1 = Table2.col1) WHERE ... ORDER BY Table2.col1".
std::string JetSql(const SelectQuery& query);

// The FROM clause without the word FROM: the items separated by commas, tables as [Name] AS [Alias], joins as
// (Left INNER JOIN Right ON Condition), several conditions as (First) AND (Second). Condition gives the text of
// each stored condition: itself, or its translation.
std::string FromClause(const SelectQuery& query, const std::function<std::string(const std::string&)>& condition);

// The tables and queries of the FROM clause (not its joins), in its order.
std::vector<const FromItem*> Sources(const SelectQuery& query);

// The names of the tables and queries the query reads, each once, in the order of its FROM clause.
std::vector<std::string> SourceNames(const SelectQuery& query);

}  // namespace norvanta::access::query
