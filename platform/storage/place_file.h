// Norvanta.mdb, the file the places come from, and the one way to read it: a file gives rows.
#pragma once

#include "data/place_row.h"

#include <string>
#include <string_view>
#include <vector>

namespace storage {

// The program reads the stored query kPlacesQuery of the file kPlacesFile in its current folder.
inline constexpr std::string_view kPlacesFile = "Norvanta.mdb";
inline constexpr std::string_view kPlacesQuery = "qryPrgmTutte";

// The rows of the stored query `query` of `file`, in the query's order: columns 1 to 4, zone to city. Reads no
// more than the place model takes (one row past its limit at most). Throws norvanta::LoadError, with a message
// that names the file and the cause, for every failure.
std::vector<norvanta::PlaceRow> ReadPlaceRows(const std::string& file, std::string_view query);

// Whether file begins as a database ReadPlaceRows reads; false for any other file, and for one that cannot be read.
bool IsPlacesDatabase(const std::string& file);

}  // namespace storage
