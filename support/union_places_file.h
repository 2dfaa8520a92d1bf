// A Jet 4 places file whose qryPrgmTutte is a union query, made from placesB_V2000.mdb at test time: the file's two
// stored queries qryPrgmTutte (the places' SELECT) and UnionQuery swap their definitions (the object id of their
// MSysQueries rows) and their kinds in the catalog (MSysObjects.Flags), so that qryPrgmTutte is a union and
// UnionQuery the places' SELECT; then the union's two part texts are replaced by the SQL given, in place.
#pragma once

#include <filesystem>
#include <string_view>

namespace norvanta::support {

// Writes the file to target. Throws std::runtime_error when source is not laid out as placesB_V2000.mdb, or when a
// part is longer than the text it replaces (the first 100 characters, the second 59, ASCII).
void WriteUnionPlacesFile(const std::filesystem::path& source, const std::filesystem::path& target,
                          std::string_view firstPart, std::string_view secondPart);

}  // namespace norvanta::support
