// The hand-made frame of the demo country Norvanta: its zones, its regions (where each lies on the map and how
// many provinces it holds) and the shapes of its lands. Everything finer is generated from these.
#pragma once

#include "map_geometry.h"

#include <string>
#include <vector>

namespace norvanta::samplegen {

// The local sound of a region's place names.
enum class NameFlavour {
    Alpine,
    Lombard,
    Ligurian,
    Venetian,
    Friulian,
    Emilian,
    Tuscan,
    Central,
    Southern,
    Apulian,
    Calabrian,
    Sicilian,
    Sardinian
};

struct RegionSpec {
    std::string name;
    int zone = 0;  // index into ZoneNames()
    int land = 0;  // index into Lands()
    double u = 0;  // where its map cell grows from, in its land's frame
    double v = 0;
    int provinces = 0;
    NameFlavour flavour = NameFlavour::Central;
};

const std::vector<std::string>& ZoneNames();
const std::vector<RegionSpec>& Regions();
const std::vector<LandShape>& Lands();

}  // namespace norvanta::samplegen
