// Reading a GeoJSON file (RFC 7946) as a map: the Polygon and MultiPolygon features of a FeatureCollection (or a
// lone Feature), each with its text properties. Features of other geometries (points, lines) are left out, as they
// outline nothing. Coordinates are degrees, as RFC 7946 has them; a file whose coordinates go past the degrees'
// range (one of the older files that named another reference system) is drawn as it is.
#pragma once

#include "platform/geo/boundary_map.h"

#include <string_view>

namespace norvanta::geo {

// JSON nested deeper than this is refused: a MultiPolygon's coordinates lie at depth 8 of a FeatureCollection, and
// properties are seldom nested at all.
inline constexpr std::size_t kMaxGeoJsonDepth = 64;

// The map of the GeoJSON text. Throws BoundaryError for text that is no JSON or nested past kMaxGeoJsonDepth, no
// FeatureCollection or Feature, a position that is not two numbers, past BoundaryMapBuilder's bounds, or with no
// polygon at all.
BoundaryMap ReadGeoJson(std::string_view text);

}  // namespace norvanta::geo
