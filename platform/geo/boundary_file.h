// A boundary file as the map: GeoJSON (geojson.h) or a Shapefile (shapefile.h), told apart by the file's extension,
// as the map's files are looked for by name. Boundary files come from anyone: what one can make the program hold is
// bounded by its size (here), its nesting (geojson.h) and its vertices (boundary_map.h).
#pragma once

#include "platform/geo/boundary_map.h"

#include <cstdint>
#include <filesystem>

namespace norvanta::geo {

// A boundary file, or a Shapefile's .dbf, longer than this is refused: Natural Earth's 1:10m countries take 24 MB as
// GeoJSON, a national statistics office's finest municipalities some 100.
inline constexpr std::uintmax_t kMaxBoundaryFileBytes = 256 << 20;

// Whether file's name makes it a boundary file: ".geojson" or ".shp", in any case.
bool IsBoundaryFile(const std::filesystem::path& file);
// Whether it makes it a Shapefile: ".shp", in any case.
bool IsShapefile(const std::filesystem::path& file);

// The map of file. Throws BoundaryError with the cause when it cannot be read (missing, too large, damaged; see the
// readers), or when IsBoundaryFile(file) is false.
BoundaryMap ReadBoundaryFile(const std::filesystem::path& file);

}  // namespace norvanta::geo
