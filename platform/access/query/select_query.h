// A stored SELECT as Access keeps it, rebuilt from its MSysQueries rows: the statement's parts with their
// expressions still in Jet SQL, exactly as stored. JetSql() writes it out the way Access shows it; sqlite_select.h
// turns it into a statement for SQLite.
//
// Joins nest as Access nests them: the join rows are taken in their stored order, and each one joins the two
// sources (or the joins already holding them) that it names. A second row for two sources already joined adds its
// condition in front of the others, with AND, as Access shows it.
#pragma once

#include "platform/access/query/query_row.h"
#include "platform/access/refusal.h"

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

// One SELECT, or SELECTs joined by UNION and UNION ALL with an ORDER BY over them all: what a stored query that
// gives rows comes to. Joined left to right: A UNION B UNION ALL C is (A UNION B) UNION ALL C. The whole takes the
// column names of its first part.
struct CompoundSelect {
    std::vector<SelectQuery> parts;    // at least one
    std::vector<bool> keepDuplicates;  // between parts[i] and parts[i + 1]: UNION ALL (true) or UNION (false)
    std::vector<OrderTerm> orderBy;    // of the whole; a single SELECT may keep its own in parts[0] instead
};

// Rebuilds the SELECT name from its MSysQueries rows, in their stored order (its kind row, if any, is not read:
// stored_query.h tells the kind). Throws Refusal, naming the query and what is not supported, for declared
// parameters, TOP n PERCENT, a source in another database, and for rows that do not make a SELECT (no output
// column, a join naming a source the query does not have, an unknown attribute).
SelectQuery RebuildSelect(std::string_view name, const std::vector<QueryRow>& rows);

// Checks what every SELECT must hold, however it was read: an output column, a source, names SQL can hold, and
// no two sources under one name. Throws Refusal naming the query and the fault.
void CheckSelect(std::string_view name, const SelectQuery& query);

// Walks the MSysQueries rows of the stored query name, in their stored order, handing take each row that holds a part
// of its statement; take returns false for a row of an attribute the statement's kind does not have. The rows that
// mark its start, kind and end are passed over. Throws Refusal, naming the query, for a row take does not take (an
// attribute the reader does not know), and for declared parameters, once every row is read.
void WalkQueryRows(std::string_view name, const std::vector<QueryRow>& rows,
                   const std::function<bool(const QueryRow&)>& take);

// The refusal of parameters, the names a query asks a person for, as its rows or its SQL list them.
Refusal ParametersRefusal(std::string_view name, std::string_view parameters);

// What a query that asks for TOP ... PERCENT is refused with: "usa TOP ... PERCENT, che il programma non esegue".
data::Message TopPercent();

// What a query that reads source from the other database at is refused with, its rows or its SQL saying so.
data::Message FromAnotherDatabase(std::string_view source, std::string_view at);

// The expression of a row that must hold one (a column, a join, a WHERE, GROUP BY, HAVING or ORDER BY term, a
// union's part). Throws Refusal, saying the file is damaged and naming the query and what, for a row that holds
// none: Access writes no such row, and a page of MSysQueries read back empty leaves one.
const std::string& NeededExpression(std::string_view name, const QueryRow& row, data::Message what);

// The ORDER BY term of an MSysQueries row: its expression, descending where its Name1 is "D". Throws as
// NeededExpression does.
OrderTerm OrderTermOf(std::string_view name, const QueryRow& row);

// The count of TOP n, from its text. Throws Refusal naming the query for anything but a positive whole number.
long TopCount(std::string_view name, std::string_view text);

// The statement in Jet SQL on one line: "SELECT DISTINCT Table1.*, Table2.col1 FROM ([Table1] LEFT JOIN [Table2]
// ON Table1.col1 = Table2.col1) WHERE ... ORDER BY Table2.col1".
std::string JetSql(const SelectQuery& query);

// A union in Jet SQL on one line: its parts joined by UNION and UNION ALL, then its ORDER BY.
std::string JetSql(const CompoundSelect& query);

// How a FROM clause is written: each name quoted by Name, each stored condition written by Condition (itself, or
// its translation). Jet SQL's is {Bracketed, the condition as stored}. inWrittenOrder writes SQLite's CROSS JOIN for
// an inner join and between the items, which SQLite joins as written, each table the outer loop of those after it.
struct FromWriting {
    std::string (*name)(std::string_view);
    std::function<std::string(const std::string&)> condition;
    bool inWrittenOrder = false;
};

// The FROM clause without the word FROM: the items separated by commas, tables as Name AS Alias, joins as
// (Left INNER JOIN Right ON Condition), several conditions as (First) AND (Second).
std::string FromClause(const SelectQuery& query, const FromWriting& writing);

// The tables and queries of the FROM clause (not its joins), in its order.
std::vector<const FromItem*> Sources(const SelectQuery& query);

// The names of the tables and queries the query reads, each once, in the order of its FROM clauses.
std::vector<std::string> SourceNames(const CompoundSelect& query);

}  // namespace norvanta::access::query
