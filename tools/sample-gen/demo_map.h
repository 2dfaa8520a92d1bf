// The map of the demo country: the coasts of its lands and one cell per region (a Voronoi cell of the region's
// seed, clipped to its land), each with its own colour and its lettered name, fitted to the picture's size.
#pragma once

#include "colour.h"
#include "map_geometry.h"
#include "map_labels.h"

#include <string>
#include <vector>

namespace norvanta::samplegen {

class SplitMix64;

struct MapRegion {
    std::string name;
    int zone = 0;  // index into ZoneNames()
    samplegen::Colour colour;
    Polygon cell;
    Label lettering;
};

struct Segment {
    Point from;
    Point to;
};

struct DemoMap {
    int width = 0;
    int height = 0;
    std::vector<Polygon> coasts;
    std::vector<MapRegion> regions;    // in the order of Regions()
    std::vector<Segment> zoneBorders;  // where two regions of different zones meet
};

// Throws std::runtime_error naming the region when a region's name does not fit inside its cell.
DemoMap BuildDemoMap(int width, int height, SplitMix64& random);

}  // namespace norvanta::samplegen
