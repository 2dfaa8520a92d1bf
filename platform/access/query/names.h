// Names of tables, queries and columns as the query code writes them: in messages, in Jet SQL and in SQLite's.
#pragma once

#include "platform/sqlite/quoting.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace norvanta::access::query {

// Both build by appending: GCC 12 warns, wrongly, of overlapping copies in a literal plus a string (-Wrestrict).
inline std::string Enclosed(char open, std::string_view name, char close) {
    std::string out(1, open);
    out += name;
    out += close;
    return out;
}

// "name", for messages.
using sqlite::Quoted;

// [name], an identifier in Jet SQL, as Access shows a query (SQLite's SQL quotes names as platform/sqlite/quoting.h
// says).
// Jet forbids ']' in names, and the callers refuse a name that holds one (ValidName).
inline std::string Bracketed(std::string_view name) { return Enclosed('[', name, ']'); }

inline bool ValidName(std::string_view name) { return !name.empty() && name.find(']') == std::string_view::npos; }

// Access compares names ignoring case (ASCII letters are enough for the names Access writes itself).
inline bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

}  // namespace norvanta::access::query
