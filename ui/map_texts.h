// What the map says of the place it marks or the pointer is on, in the window's Italian: the toolkits show it.
#pragma once

#include "ui/level_texts.h"
#include "ui/toolkit.h"

#include <string>

namespace norvanta::ui {

// "Umbria (regione)": the place of the shape under the pointer.
inline std::string ShapeCaption(const MapPlace& place) {
    return place.name + " (" + std::string(kLevelTexts[data::Ordinal(place.level)].word) + ")";
}

// "La mappa dei luoghi: è evidenziata la regione Umbria": the map, for a screen reader, while place is marked.
inline std::string MarkedMapDescription(const MapPlace& place) {
    return "La mappa dei luoghi: è evidenziata la " + std::string(kLevelTexts[data::Ordinal(place.level)].word) + " " +
           place.name;
}

}  // namespace norvanta::ui
