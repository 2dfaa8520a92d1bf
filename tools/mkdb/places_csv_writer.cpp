#include "tools/mkdb/places_csv_writer.h"

#include <string_view>

namespace mkdb {

namespace {

// A field is quoted when it holds what ends or splits a field (a comma, a double quote, a line break), or starts or
// ends with a space or a tab, which the reader drops around an unquoted field; a double quote inside is doubled.
void WriteField(std::string_view name, std::ostream& out) {
    const bool quoted =
        name.find_first_of(",\"\r\n") != std::string_view::npos ||
        (!name.empty() && (name.front() == ' ' || name.front() == '\t' || name.back() == ' ' || name.back() == '\t'));
    if (!quoted) {
        out << name;
        return;
    }
    out << '"';
    for (char c : name) {
        if (c == '"') out << '"';
        out << c;
    }
    out << '"';
}

}  // namespace

void WritePlacesCsv(const norvanta::Places& places, std::ostream& out) {
    out << "zona,regione,provincia,citta\n";
    for (int row = 0; row < places.RowCount(); ++row) {
        for (norvanta::Level level : norvanta::kLevels) {
            if (level != norvanta::Level::Zone) out << ',';
            WriteField(places.Name(row, level), out);
        }
        out << '\n';
    }
}

}  // namespace mkdb
