// MSysQueries rows written the short way, for tests that rebuild queries without a file.
#pragma once

#include "platform/access/query/query_row.h"

#include <optional>
#include <string>

namespace norvanta::test {

using access::query::QueryAttribute;
using access::query::QueryRow;

// Attribute fills one row from the attribute's number, then expression, flag, name1 and name2;
// each helper below fills only some of these and leaves the rest empty.
inline QueryRow Attribute(QueryAttribute attribute, std::optional<std::string> expression = {},
                          std::optional<int> flag = {}, std::optional<std::string> name1 = {},
                          std::optional<std::string> name2 = {}) {
    return {static_cast<int>(attribute), std::move(expression), flag, std::move(name1), std::move(name2)};
}

inline QueryRow Kind(access::query::QueryKind kind) {
    // The query kind goes in the flag, with no expression.
    return Attribute(QueryAttribute::Kind, {}, static_cast<int>(kind));
}
inline QueryRow Select() { return Kind(access::query::QueryKind::Select); }
inline QueryRow Flags(int flags, std::optional<std::string> top = {}) {
    // The flag bits go in the flag, and the optional top text in name1.
    return Attribute(QueryAttribute::Flags, {}, flags, std::move(top));
}
inline QueryRow Source(std::string name, std::optional<std::string> alias = {}) {
    // The table's name goes in name1 and its alias in name2.
    return Attribute(QueryAttribute::Source, {}, {}, std::move(name), std::move(alias));
}
inline QueryRow Column(std::string expression, std::optional<std::string> alias = {}) {
    // A column gets flag 0, with its alias in name1.
    return Attribute(QueryAttribute::Column, std::move(expression), 0, std::move(alias));
}
inline QueryRow Join(std::string left, std::string right, int kind, std::string on) {
    // The on expression goes in expression and the join kind in flag, with the left and right
    // sources in name1 and name2.
    return Attribute(QueryAttribute::Join, std::move(on), kind, std::move(left), std::move(right));
}
inline QueryRow Where(std::string expression) { return Attribute(QueryAttribute::Where, std::move(expression)); }
// Unlike Where and Having, a grouping gets flag 0.
inline QueryRow GroupBy(std::string expression) { return Attribute(QueryAttribute::GroupBy, std::move(expression), 0); }
inline QueryRow Having(std::string expression) { return Attribute(QueryAttribute::Having, std::move(expression)); }
inline QueryRow OrderBy(std::string expression, bool descending = false) {
    // A descending order is marked by "D" in name1, and an ascending one leaves name1 empty.
    return Attribute(QueryAttribute::OrderBy, std::move(expression), {},
                     descending ? std::optional<std::string>("D") : std::nullopt);
}

}  // namespace norvanta::test
