// Which place a shape of the map stands for, by the names its drawing or boundary file gives it: a zone, a region or
// a province whose name is one of them. Names are compared with those of the lists exactly first; only when none of a
// shape's names matches exactly, ignoring case and accents (data::Fold). Cities have no shapes.
#pragma once

#include "data/places.h"
#include "ui/toolkit.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace norvanta::ui {

class ShapePlaces {
public:
    // The places that names name, each of names looked for once, exactly and ignoring case and accents. places must
    // outlive the object.
    ShapePlaces(const data::Places& places, const std::vector<std::vector<std::string>>& names);

    // The place of the first of names that names one exactly, else of the first that names one ignoring case and
    // accents; nothing when none does. A name that two levels share stands for the wider level's place; of names
    // that fold alike and of one level, the smaller by code unit. Throws std::out_of_range for a name that was not
    // among those the object was made for.
    std::optional<MapPlace> PlaceNamed(const std::vector<std::string>& names) const;

private:
    // The place the name of number stands for; nothing for a city's name and for the empty name.
    std::optional<MapPlace> PlaceOf(int number) const;
    // The place a name of NamesAboveCities stands for; nothing for the empty name.
    std::optional<MapPlace> PlaceOf(const data::Places::NameAboveCities& name) const;
    // Finds the places that the names without one named exactly name ignoring case and accents.
    void FindFolded();

    struct Named {
        std::optional<MapPlace> exactly;
        std::optional<MapPlace> folded;
    };
    const data::Places& mPlaces;
    std::unordered_map<std::string, Named> mNamed;  // by each name asked for
};

// The places of a map's shapes, and which of a boundary file's properties names them.
struct NamedShapes {
    std::vector<std::optional<MapPlace>> places;  // of each shape, in their order; nothing for one that names none
    // The property tried first: the one that names most shapes, the first of them where several do; nothing for a
    // drawing, or when no property names any shape.
    std::optional<std::size_t> property;
};

// The place each shape stands for among places. A drawing's shape, the first of its names that names a place
// (ShapePlaces::PlaceNamed). A boundary file's feature, the text of the properties in the order of how many features
// each names, most first (the first property first among equals), so that a feature's "name" is not read as a place
// where most features are named by "DEN_REG".
NamedShapes NameShapes(const data::Places& places, const MapShapeNames& shapes);

}  // namespace norvanta::ui
