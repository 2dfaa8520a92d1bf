// norvanta-mkdb --check-map: which shapes of a map name no place, and which zones, regions and provinces have no
// shape, as the window would match them (ui/shape_places.h), so that a person can make the names agree.
#pragma once

#include "data/message.h"
#include "data/places.h"
#include "ui/toolkit.h"

#include <ostream>
#include <string>

namespace norvanta::mkdb {

// Writes to out, in words: how many shapes mapName has and, for a boundary file, the property that names them;
// then the shapes whose names are no place (by the name the window tries first), and the zones, regions and
// provinces that no shape stands for, in the order of their names, each as the search field writes it ("Bora
// (provincia)").
void WriteMapCheck(const data::Places& places, const ui::MapShapeNames& shapes, const std::string& mapName,
                   const data::Wording& words, std::ostream& out);

}  // namespace norvanta::mkdb
