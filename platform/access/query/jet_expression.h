// Jet SQL expressions, as MSysQueries stores them, turned into SQLite expressions with the same meaning on the
// tables the reader copies (text columns there compare with the collation JET, and jet_functions.h adds the
// functions used below).
//
// What is translated, and how:
//   names            [Order Details].UnitPrice, Products!ProductName -> [Order Details].[UnitPrice]
//   literals         "text" -> 'text'; #1/31/95# -> '1995-01-31 00:00:00' (dates are copied as such texts);
//                    True, Yes, On -> -1 and False, No, Off -> 0 (Access's Yes/No values); Null
//   operators        & -> jet_concat (Null counts as empty); + -> jet_add (joins two texts); / -> jet_divide
//                    (always as reals); \ and Mod -> jet_whole_divide and jet_mod (whole numbers first, a half
//                    to the even one); a division by zero fails; ^ -> jet_power; Like -> jet_like (* ? # [..]);
//                    Not, And, Or, Xor; = <> < > <= >= Between In and Like compare text ignoring case
//                    (the collation JET, of a column or given to the left side); Is [Not] Null
//   functions        those of the table in jet_functions.cpp (IIf, Nz, Left, Mid, InStr, Val, Year, Sum, ...)
// Anything else is refused with ExpressionError: subqueries, parameters (?, Forms!...), Eqv and Imp, other
// functions, and text that is not a Jet expression.
#pragma once

#include "data/message.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvanta::access::query {

// What the expression does that the program does not, as the rest of a sentence whose subject is the query: "usa la
// funzione Format, che il programma non conosce".
class ExpressionError : public data::MessageError {
public:
    using data::MessageError::MessageError;
};

// An expression in SQLite's SQL, and what the reader needs to know of it besides.
struct Translation {
    std::string sql;
    bool aggregate = false;               // it calls Sum, Avg, Count, Min, Max, First or Last
    std::vector<std::string> qualifiers;  // the tables (or aliases) of its Table.Column and Table.* references
    bool unqualified = false;             // it names a column without its table, or is *
};

// One expression: a WHERE or HAVING clause, a join condition, a GROUP BY or ORDER BY term, an output column.
Translation TranslateExpression(std::string_view jet);

// An output column: an expression, or * and Table.* for every column (of one table).
Translation TranslateOutputColumn(std::string_view jet);

// The name Jet gives an output column that is a plain column reference ("[Order Details].UnitPrice" gives
// "UnitPrice"); nothing for any other expression.
std::optional<std::string> ReferencedColumn(std::string_view jet);

}  // namespace norvanta::access::query
