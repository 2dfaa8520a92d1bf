// The header of a places CSV file: its first line, which names the columns, in Italian (zona, regione, provincia,
// città) or in English (zone, region, province, city), in any case, with or without the accent, and optionally two
// more, the places' coordinates (latitudine, longitudine; latitude, longitude). Every file that
// holds a place begins with it, so that a place is never taken for a header nor a header for a place.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace norvanta::mkdb {

// What a column of the file holds.
enum class CsvColumn { Zone, Region, Province, City, Latitude, Longitude };

enum class CsvLanguage { Italian, English };

// The columns that the fields of a first line name, in their order; nothing when they are not a header.
std::optional<std::vector<CsvColumn>> ReadCsvHeader(const std::vector<std::string>& fields);

// The header as it is written, its names separated by separator: "zona,regione,provincia,citta", and with located,
// ",latitudine,longitudine".
std::string CsvHeaderLine(CsvLanguage language, char separator = ',', bool located = false);

}  // namespace norvanta::mkdb
