// Reading an ESRI Shapefile as a map (shapelib): the polygons of NAME.shp (with NAME.shx beside it), each with the
// text fields of its record in NAME.dbf. The coordinates are taken as NAME.prj says: degrees for a geographic
// reference system, planar (drawn as they are) for a projected one; with no .prj, degrees when every coordinate lies
// within their range. Texts are UTF-8 where they read as UTF-8, and Windows-1252 (Latin-1) otherwise, as older
// files keep them.
#pragma once

#include "platform/geo/boundary_map.h"

#include <filesystem>

namespace norvanta::geo {

// The map of the Shapefile file (its .shp). Throws BoundaryError for a file that shapelib cannot open or read (a
// missing .shx or .dbf among them), that holds shapes other than polygons, or past BoundaryMapBuilder's bounds.
BoundaryMap ReadShapefile(const std::filesystem::path& file);

}  // namespace norvanta::geo
