// What Jet does that SQLite does not, added to a SQLite connection: the collation JET, the functions of Jet that
// the reader runs, and the operators the translated expressions call (jet_expression.h). Each Jet function is one
// line of one table (jet_functions.cpp): its name, its count of arguments, whether it is an aggregate, and its
// SQLite form or the C++ that computes it.
//
// JET compares texts ignoring case, as Jet does: first by their letters with case and accents set aside, then,
// where those are equal, by their lower-case forms, so "citta" < "Città" < "cittadino" and "ROMA" equals "Roma".
// Case is Unicode's simple case mapping, code point by code point; bytes that are not UTF-8 count as U+FFFD.
#pragma once

#include "data/message.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_context;

namespace norvanta::access::query {

// The errors the Jet functions raise on one connection. A Jet function that fails ends its statement with the
// Italian of its message, which is what SQLite then reports, and keeps the message here, so that the user reads it
// in the language spoken ("CInt: 300 è fuori dell'intervallo da -32768 a 32767 (overflow)"). It must outlive the
// connection it is given to.
class JetFunctionErrors {
public:
    // Why the statement that failed last on connection failed: the message of the Jet function that ended it, or
    // SQLite's own words, shown as they are, where no Jet function did.
    data::Message StatementError(sqlite3* connection) const;
    // Ends the call of a Jet function, context, with message.
    void Fail(sqlite3_context* context, data::Message message);

private:
    std::optional<data::Message> mRaised;  // the last a function raised
    std::string mRaisedItalian;            // its words in SQLite's error
};

// Registers the collation, the functions and the operators on connection, the functions raising their errors
// through errors. Throws std::runtime_error if SQLite refuses one.
void AddJetFunctions(sqlite3* connection, JetFunctionErrors& errors);

// The SQLite expression for the call name(arguments...), with the arguments already translated; names are matched
// ignoring case. Nothing when the table holds no such function with that count of arguments.
std::optional<std::string> TranslateCall(std::string_view name, const std::vector<std::string>& arguments);

// Below 0, 0 or above 0 as the collation JET orders a before b, holds them equal, or orders a after b.
int CompareJetTexts(std::string_view a, std::string_view b);

// Appends to key what JET compares texts equal by: two texts append the same bytes exactly when JET holds them
// equal. (Their lower case, code point by code point, as UTF-8; a byte that is not UTF-8 as U+FFFD.)
void AppendJetEqualityKey(std::string_view text, std::string& key);

// Whether the table holds a function of this name, with any count of arguments.
bool IsJetFunction(std::string_view name);

// Whether name is one of the table's aggregates (Sum, Avg, Count, Min, Max, First, Last).
bool IsAggregate(std::string_view name);

}  // namespace norvanta::access::query
