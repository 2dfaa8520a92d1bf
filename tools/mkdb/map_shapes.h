// The names of a boundary file's shapes, read as the window reads them (platform/geo). norvanta-mkdb links no Qt, so
// that it runs in a few megabytes: a drawing's names, which Qt's SVG renderer tells, are not read here.
#pragma once

#include "ui/toolkit.h"

#include <string>

namespace norvanta::mkdb {

// Throws data::LoadError naming file and the cause when it is no boundary file (by its name) or cannot be read.
ui::MapShapeNames MapShapesOf(const std::string& file);

}  // namespace norvanta::mkdb
