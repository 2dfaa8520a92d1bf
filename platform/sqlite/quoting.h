// Names and texts written into SQLite's SQL, by the storage layer and by the Access reader's copy of a file alike:
// whatever they hold, a name reads as a name and a text as a text, never as SQL. And a name as a message quotes it.
#pragma once

#include <string>
#include <string_view>

namespace norvanta::sqlite {

// text in the quote it is enclosed in, each quote inside doubled.
inline std::string QuotedWith(char quote, std::string_view text) {
    std::string out(1, quote);
    for (const char c : text) {
        if (c == quote) out += quote;
        out += c;
    }
    out += quote;
    return out;
}

// A name as an SQL identifier: "Order Details", "a""b".
inline std::string Identifier(std::string_view name) { return QuotedWith('"', name); }

// A text as an SQL string literal: 'Forlì', 'l''Aquila'.
inline std::string TextLiteral(std::string_view text) { return QuotedWith('\'', text); }

// A table's or a query's name as a message gives it: "qryPrgmTutte", as it is, in double quotes.
inline std::string Quoted(std::string_view name) {
    std::string out = "\"";  // appended rather than added: GCC 12 warns, wrongly, of overlapping copies (-Wrestrict)
    out += name;
    out += '"';
    return out;
}

}  // namespace norvanta::sqlite
