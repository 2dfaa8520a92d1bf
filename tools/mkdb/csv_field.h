// One field of the places CSV as the reader takes it back unchanged: quoted when it holds what ends or splits a
// field (a comma, a double quote, a line break), or starts or ends with a space or a tab, which the reader drops
// around an unquoted field; a double quote inside is doubled. Header-only, for norvanta-mkdb and the demo's
// generator alike.
#pragma once

#include <string>
#include <string_view>

namespace norvanta::mkdb {

inline std::string CsvField(std::string_view name) {
    const bool quoted =
        name.find_first_of(",\"\r\n") != std::string_view::npos ||
        (!name.empty() && (name.front() == ' ' || name.front() == '\t' || name.back() == ' ' || name.back() == '\t'));
    if (!quoted) return std::string(name);
    std::string field = "\"";
    for (char c : name) {
        if (c == '"') field += '"';
        field += c;
    }
    return field + '"';
}

}  // namespace norvanta::mkdb
