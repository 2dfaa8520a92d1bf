/*
 * Joins the rows into CSV text with a fixed header, passing each of the four fields through
 * CsvField, one line ending in "\n" per row.
 */
#include "places_csv.h"

#include "tools/mkdb/csv_field.h"

namespace norvanta::samplegen {

std::string PlacesCsv(const std::vector<PlaceRow>& rows) {
    using mkdb::CsvField;
    std::string text = "zona,regione,provincia,citta\n";
    for (const PlaceRow& row : rows)
        text += CsvField(row.zone) + "," + CsvField(row.region) + "," + CsvField(row.province) + "," +
                CsvField(row.city) + "\n";
    return text;
}

}  // namespace norvanta::samplegen
