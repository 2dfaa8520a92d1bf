// What the map says of what it marks or the pointer is on, in the window's Italian: the toolkits show it.
#pragma once

#include "data/places.h"
#include "ui/level_texts.h"
#include "ui/toolkit.h"

#include <string>

namespace norvanta::ui {

// "Umbria (regione)": the place of the shape under the pointer.
inline std::string ShapeCaption(const MapPlace& place) {
    return place.name + " (" + std::string(kLevelTexts[data::Ordinal(place.level)].word) + ")";
}

// "Assisi, Perugia, Umbria, Centro": the place of the dot under the pointer, as the search field writes it; empty
// names are left out.
inline std::string DotCaption(const data::Places& places, int row) {
    std::string caption;
    for (std::size_t level = data::kLevels.size(); level-- > 0;) {
        const std::string_view name = places.Name(row, data::kLevels[level]);
        if (name.empty()) continue;
        if (!caption.empty()) caption += ", ";
        caption += name;
    }
    return caption;
}

// "La mappa dei luoghi: è evidenziata la regione Umbria", or, for a pinned city, "... è evidenziata la città Assisi,
// nella regione Umbria": the map, for a screen reader, while mark marks something (MapMark::Named).
inline std::string MarkedMapDescription(const MapMark& mark) {
    const auto word = [](const MapPlace& place) {
        return std::string(kLevelTexts[data::Ordinal(place.level)].word) + " " + place.name;
    };
    std::string description = "La mappa dei luoghi: è evidenziata la " + word(*mark.Named());
    if (mark.city && mark.Around()) description += ", nella " + word(*mark.Around());
    return description;
}

}  // namespace norvanta::ui
