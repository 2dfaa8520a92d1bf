// One row of MSysQueries, the system table in which Access keeps its stored queries. A query is the set of rows
// with its object id; each row holds one part of the statement, told by its attribute: the kind of query, its
// flags, a source table, an output column, a join, the WHERE clause and so on.
#pragma once

#include <optional>
#include <string>

namespace norvanta::access::query {

enum class QueryAttribute : int {
    Start = 0,
    Kind = 1,            // Flag: the kind of query (QueryKind)
    Parameter = 2,       // Name1: a declared parameter
    Flags = 3,           // Flag: DISTINCT, DISTINCTROW, TOP... (QueryFlag); Name1: the TOP count
    RemoteDatabase = 4,  // Name1: the other database the query reads (IN '...')
    Source = 5,          // Name1: a table or query, Name2: its alias; Expression: the other database or a
                         // union part
    Column = 6,          // Expression: an output column, Name1: its alias
    Join = 7,            // Name1, Name2: the joined sources; Flag: the kind (JoinKind); Expression: ON
    Where = 8,
    GroupBy = 9,
    Having = 10,
    OrderBy = 11,  // Expression: the term, Name1 "D": descending
    End = 255,
};

// The Flag of the Kind row.
enum class QueryKind : int {
    Select = 1,
    MakeTable = 2,
    Append = 3,
    Update = 4,
    Delete = 5,
    Crosstab = 6,
    DataDefinition = 7,
    PassThrough = 8,
    Union = 9,
};

// Bits of the Flag of the Flags row.
namespace QueryFlag {
inline constexpr int kSelectStar = 0x01;
inline constexpr int kDistinct = 0x02;
inline constexpr int kOwnerAccess = 0x04;
inline constexpr int kDistinctRow = 0x08;
inline constexpr int kTop = 0x10;
inline constexpr int kPercent = 0x20;
}  // namespace QueryFlag

struct QueryRow {
    int attribute = 0;
    std::optional<std::string> expression;
    std::optional<int> flag;
    std::optional<std::string> name1;
    std::optional<std::string> name2;
};

}  // namespace norvanta::access::query
