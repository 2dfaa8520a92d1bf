#include "tools/mkdb/places_csv_writer.h"

#include "tools/mkdb/csv_field.h"

namespace norvanta::mkdb {

void WritePlacesCsv(const data::Places& places, std::ostream& out) {
    out << "zona,regione,provincia,citta\n";
    for (int row = 0; row < places.RowCount(); ++row) {
        for (data::Level level : data::kLevels) {
            if (level != data::Level::Zone) out << ',';
            out << CsvField(places.Name(row, level));
        }
        out << '\n';
    }
}

}  // namespace norvanta::mkdb
