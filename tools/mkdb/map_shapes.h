// The names of a map's shapes, read as the window reads them: a boundary file's (platform/geo) or a drawing's
// (platform/qt/qt_drawing_text.h, Qt Core only: norvanta-mkdb links no window's libraries, and runs in a few
// megabytes).
#pragma once

#include "ui/toolkit.h"

#include <string>

namespace norvanta::mkdb {

// The shapes of file: a boundary file by its name, else a drawing when its bytes are SVG, whatever its name. The
// window also leaves out a drawing's element that Qt's renderer does not know; its drawn elements are those it
// knows. Throws data::LoadError naming file and the cause when it cannot be read, or is a picture, which has no
// named shapes.
ui::MapShapeNames MapShapesOf(const std::string& file);

}  // namespace norvanta::mkdb
