#include "tools/mkdb/places_csv_writer.h"

#include "tools/mkdb/csv_field.h"

namespace mkdb {

void WritePlacesCsv(const norvanta::Places& places, std::ostream& out) {
    out << "zona,regione,provincia,citta\n";
    for (int row = 0; row < places.RowCount(); ++row) {
        for (norvanta::Level level : norvanta::kLevels) {
            if (level != norvanta::Level::Zone) out << ',';
            out << CsvField(places.Name(row, level));
        }
        out << '\n';
    }
}

}  // namespace mkdb
