// A Jet 4 places file of any size, made at test or bench time from placesB_V2000.mdb: libmdb adds rows only to the
// pages a table already has, so this appends data pages for the table of cities (Table2) itself, lists them in the
// table's usage map (made one of pages of maps, which covers any number of pages) and raises its row count. The added
// cities go round the twelve provinces that qryPrgmTutte joins to their region and zone, so each is one more row of the
// query, and the file reads as a country would.
#pragma once

#include <filesystem>

namespace norvanta::support {

// Writes to target a copy of source (placesB_V2000.mdb) whose qryPrgmTutte gives rows rows (12 or more). Throws
// std::runtime_error when source is not laid out as that file is.
void WriteGrownPlacesFile(const std::filesystem::path& source, const std::filesystem::path& target, int rows);

}  // namespace norvanta::support
