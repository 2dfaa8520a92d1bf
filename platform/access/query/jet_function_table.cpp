/*
 * Turns a Jet function call, whose arguments are already SQLite text, into an SQLite expression.
 * It looks up the name and argument count in a constant table and fills the rule's $1 to $4 with
 * the arguments. Forms such as jet_right or jet_first name functions that the connection running
 * the expression must provide. IsAggregate answers from its own list of names.
 */
#include "platform/access/query/jet_function_table.h"

#include "platform/access/query/jet_expression.h"
#include "platform/access/query/names.h"

#include <array>

namespace norvanta::access {

namespace {

// A function with one count of arguments and its SQLite form, where $1 to $4 stand for the arguments.
struct Rule {
    std::string_view name;
    // The same name can take several rows with different counts (Nz, Mid, InStr, Round), so a
    // lookup must match on both the name and this count.
    size_t arguments;
    // Each $n is replaced by the nth argument's text as it stands, without parentheses or quoting.
    // This is why most forms wrap their arguments themselves.
    std::string_view sqlite;
};

// No name appears twice with the same count, so the first match in TranslateCall is the only one
// and the order of rows has no effect on results.
constexpr std::array kRules = {
    // Null and choice
    Rule{"IIf", 3, "(CASE WHEN $1 THEN $2 ELSE $3 END)"},
    Rule{"Nz", 1, "coalesce($1, '')"},
    Rule{"Nz", 2, "coalesce($1, $2)"},
    Rule{"IsNull", 1, "($1 IS NULL)"},
    // Text
    Rule{"Left", 2, "substr($1, 1, $2)"},
    Rule{"Right", 2, "jet_right($1, $2)"},
    Rule{"Mid", 2, "substr($1, $2)"},
    Rule{"Mid", 3, "substr($1, $2, $3)"},
    Rule{"Len", 1, "length($1)"},
    Rule{"Trim", 1, "trim($1, ' ')"},
    Rule{"LTrim", 1, "ltrim($1, ' ')"},
    Rule{"RTrim", 1, "rtrim($1, ' ')"},
    Rule{"UCase", 1, "jet_ucase($1)"},
    Rule{"LCase", 1, "jet_lcase($1)"},
    Rule{"InStr", 2, "jet_instr(1, $1, $2)"},
    Rule{"InStr", 3, "jet_instr($1, $2, $3)"},
    Rule{"Replace", 3, "replace($1, $2, $3)"},
    Rule{"Space", 1, "jet_space($1)"},
    Rule{"Str", 1, "jet_str($1)"},
    Rule{"CStr", 1, "CAST($1 AS TEXT)"},
    Rule{"Val", 1, "jet_val($1)"},
    Rule{"Asc", 1, "unicode($1)"},
    Rule{"AscW", 1, "unicode($1)"},
    Rule{"Chr", 1, "char($1)"},
    Rule{"ChrW", 1, "char($1)"},
    // Conversions and numbers
    Rule{"CInt", 1, "CAST(round($1) AS INTEGER)"},
    Rule{"CLng", 1, "CAST(round($1) AS INTEGER)"},
    Rule{"CByte", 1, "CAST(round($1) AS INTEGER)"},
    Rule{"CDbl", 1, "CAST($1 AS REAL)"},
    Rule{"CSng", 1, "CAST($1 AS REAL)"},
    Rule{"CCur", 1, "round($1, 4)"},
    Rule{"CBool", 1, "($1 <> 0)"},
    Rule{"Abs", 1, "abs($1)"},
    Rule{"Int", 1, "jet_int($1)"},
    Rule{"Fix", 1, "CAST($1 AS INTEGER)"},
    Rule{"Round", 1, "round($1)"},
    Rule{"Round", 2, "round($1, $2)"},
    Rule{"Sgn", 1, "sign($1)"},
    Rule{"Sqr", 1, "jet_sqr($1)"},
    // Dates, which the reader copies as texts "1995-01-31 14:30:00"
    Rule{"Year", 1, "CAST(strftime('%Y', $1) AS INTEGER)"},
    Rule{"Month", 1, "CAST(strftime('%m', $1) AS INTEGER)"},
    Rule{"Day", 1, "CAST(strftime('%d', $1) AS INTEGER)"},
    Rule{"Hour", 1, "CAST(strftime('%H', $1) AS INTEGER)"},
    Rule{"Minute", 1, "CAST(strftime('%M', $1) AS INTEGER)"},
    Rule{"Second", 1, "CAST(strftime('%S', $1) AS INTEGER)"},
    Rule{"Date", 0, "(date('now', 'localtime') || ' 00:00:00')"},
    Rule{"Now", 0, "datetime('now', 'localtime')"},
    Rule{"Time", 0, "('1899-12-30 ' || time('now', 'localtime'))"},
    // Aggregates
    Rule{"Sum", 1, "sum($1)"},
    Rule{"Avg", 1, "avg($1)"},
    Rule{"Count", 1, "count($1)"},
    Rule{"Min", 1, "min($1)"},
    Rule{"Max", 1, "max($1)"},
    Rule{"First", 1, "jet_first($1)"},
    Rule{"Last", 1, "jet_last($1)"},
};

std::string Fill(std::string_view pattern, const std::vector<std::string>& arguments) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Only $1 to $4 are placeholders; a $ before any other character, or at the end, is copied
        // literally.
        if (pattern[i] == '$' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '4') {
            // at() throws std::out_of_range when a placeholder is past the arguments.
            // TranslateCall avoids this by calling Fill only when the counts match. Example:
            // "substr($1, $2, $3)" with {"t.a", "2", "5"} gives "substr(t.a, 2, 5)".
            out += arguments.at(static_cast<size_t>(pattern[++i] - '1'));
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace

std::string TranslateCall(std::string_view name, const std::vector<std::string>& arguments) {
    // This records that the name exists with some other count, so the error can state the count
    // that was used. For example, Mid with 4 arguments gives "... con 4 argomenti ...".
    bool known = false;
    for (const Rule& rule : kRules) {
        if (!SameName(rule.name, name)) continue;
        if (rule.arguments == arguments.size()) return Fill(rule.sqlite, arguments);
        known = true;
    }
    if (known)
        throw ExpressionError("usa la funzione " + std::string(name) + " con " + std::to_string(arguments.size()) +
                              (arguments.size() == 1 ? " argomento" : " argomenti") + ", che il programma non conosce");
    throw ExpressionError("usa la funzione " + std::string(name) + ", che il programma non conosce");
}

bool IsAggregate(std::string_view name) {
    // This list repeats the names of kRules' aggregate rows, so the two must be changed together.
    for (std::string_view aggregate : {"Sum", "Avg", "Count", "Min", "Max", "First", "Last"})
        if (SameName(aggregate, name)) return true;
    return false;
}

}  // namespace norvanta::access
