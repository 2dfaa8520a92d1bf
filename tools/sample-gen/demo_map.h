// The map of the demo country: the coasts of its lands and one cell per region (a Voronoi cell of the region's
// seed, clipped to its land), each with its own colour and its lettered name, fitted to the picture's size.
#pragma once

#include "colour.h"
#include "map_geometry.h"
#include "map_labels.h"

#include <string>
#include <vector>

namespace samplegen {

class SplitMix64;

struct MapRegion {
    std::string Name;
    samplegen::Colour Colour;
    Polygon Cell;
    Label Lettering;
};

struct Segment {
    Point From;
    Point To;
};

struct DemoMap {
    int Width = 0;
    int Height = 0;
    std::vector<Polygon> Coasts;
    std::vector<MapRegion> Regions;  // in the order of Regions()
    std::vector<Segment> ZoneBorders;  // where two regions of different zones meet
};

// Throws std::runtime_error naming the region when a region's name does not fit inside its cell.
DemoMap BuildDemoMap(int Width, int Height, SplitMix64& Random);

}  // namespace samplegen
