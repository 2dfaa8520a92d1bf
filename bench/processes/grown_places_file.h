// A Jet 4 places file with thousands of rows, made at bench time from placesB_V2000.mdb: libmdb adds rows only to
// the pages a table already has, so this appends data pages for the table of cities (Table2) itself, marks them in
// the table's usage map and raises its row count. Every added city lies in the province of Torino, which
// qryPrgmTutte joins to its region and zone, so each added city is one more row of the query.
#pragma once

#include <filesystem>

namespace norvanta::bench {

// Writes to target a copy of source (placesB_V2000.mdb) whose qryPrgmTutte gives rows rows (12 or more). Throws
// std::runtime_error when source is not laid out as that file is.
void WriteGrownPlacesFile(const std::filesystem::path& source, const std::filesystem::path& target, int rows);

}  // namespace norvanta::bench
