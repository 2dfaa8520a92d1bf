// What the map says of what it marks or the pointer is on: the toolkits put it into words.
#pragma once

#include "data/places.h"
#include "ui/level_texts.h"
#include "ui/toolkit.h"

namespace norvanta::ui {

// "Umbria (regione)": the place of the shape under the pointer.
inline data::Message ShapeCaption(const MapPlace& place) {
    return data::Message(kLevelTexts[data::Ordinal(place.level)].named, place.name);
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
inline data::Message MarkedMapDescription(const MapMark& mark) {
    const MapPlace named = *mark.Named();
    const data::Message described(kLevelTexts[data::Ordinal(named.level)].marked, named.name);
    if (!mark.city || !mark.Around()) return described;
    const MapPlace around = *mark.Around();
    return data::Message(NORVANTA_TEXT("ui", "%1, %2"), described,
                         data::Message(kLevelTexts[data::Ordinal(around.level)].within, around.name));
}

}  // namespace norvanta::ui
