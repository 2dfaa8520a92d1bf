// The hand-made frame of the demo country Norvanta: its zones, its regions (where each lies on the map and how
// many provinces it holds) and the shapes of its lands. Everything finer is generated from these.
#pragma once

#include "map_geometry.h"

#include <string>
#include <vector>

namespace samplegen {

// The local sound of a region's place names.
enum class NameFlavour { Alpine, Lombard, Ligurian, Venetian, Friulian, Emilian, Tuscan, Central, Southern,
                         Apulian, Calabrian, Sicilian, Sardinian };

struct RegionSpec {
    std::string Name;
    int Zone = 0;       // index into ZoneNames()
    int Land = 0;       // index into Lands()
    double U = 0;       // where its map cell grows from, in its land's frame
    double V = 0;
    int Provinces = 0;
    NameFlavour Flavour = NameFlavour::Central;
};

const std::vector<std::string>& ZoneNames();
const std::vector<RegionSpec>& Regions();
const std::vector<LandShape>& Lands();

}  // namespace samplegen
