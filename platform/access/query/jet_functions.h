// What Jet does that SQLite does not, added to a SQLite connection: the collation JET and the functions the
// translated expressions call (jet_expression.h).
//
// JET compares texts ignoring case, as Jet does: first by their letters with case and accents set aside, then,
// where those are equal, by their lower-case forms, so "citta" < "Città" < "cittadino" and "ROMA" equals "Roma".
// Case is Unicode's simple case mapping, code point by code point; bytes that are not UTF-8 count as U+FFFD.
#pragma once

struct sqlite3;

namespace norvanta::access {

// Registers the collation and the functions on connection. Throws std::runtime_error if SQLite refuses one.
void AddJetFunctions(sqlite3* connection);

}  // namespace norvanta::access
