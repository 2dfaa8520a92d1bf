// Names and texts written into SQLite's SQL, by the Access reader's copy of a file and by the storage layer alike:
// whatever they hold, a name reads as a name and a text as a text, never as SQL.
#pragma once

#include <string>
#include <string_view>

namespace norvanta::access::query {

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
inline std::string SqliteIdentifier(std::string_view name) { return QuotedWith('"', name); }

// A text as an SQL string literal: 'Forlì', 'l''Aquila'.
inline std::string SqliteText(std::string_view text) { return QuotedWith('\'', text); }

}  // namespace norvanta::access::query
