// Which place a shape of the map's drawing stands for, by the names the drawing gives it: a zone, a region or a
// province whose name is one of them. Names are compared with those of the lists exactly first; only when none of a
// shape's names matches exactly, ignoring case (Unicode simple case mapping). Cities have no shapes.
#pragma once

#include "data/places.h"
#include "ui/toolkit.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace norvanta::ui {

class ShapePlaces {
public:
    // places must outlive the object.
    explicit ShapePlaces(const data::Places& places);

    // The place of the first of names that names one exactly, else of the first that names one ignoring case;
    // nothing when none does. A name that two levels share stands for the wider level's place.
    std::optional<MapPlace> PlaceNamed(const std::vector<std::string>& names) const;

private:
    // The place the name of number stands for; nothing for a city's name and for the empty name.
    std::optional<MapPlace> PlaceOf(int number) const;
    // The place a name of NamesAboveCities stands for; nothing for the empty name.
    std::optional<MapPlace> PlaceOf(const data::Places::NameAboveCities& name) const;

    const data::Places& mPlaces;
    // The places' names by their lower-cased text, made the first time a name matches none exactly; of names that
    // differ only in case, the wider level's, then the smaller by code unit.
    mutable std::optional<std::map<std::string, MapPlace>> mByLowerName;
};

}  // namespace norvanta::ui
