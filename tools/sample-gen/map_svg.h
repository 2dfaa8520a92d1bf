// Writes the demo map as an SVG drawing: transparent around the lands, each region tinted and outlined in its own
// colour, the coast drawn over them, and the regions' names lettered on them. Each region's shape is named by its
// <title>, and the regions of a zone are a group named by the zone's title, so that the window marks and picks
// them. The drawing keeps to what Qt's SVG renderer draws, and draws quickly, as the window renders it at start-up.
#pragma once

#include "demo_map.h"

#include <string>

namespace norvanta::samplegen {

std::string MapSvg(const DemoMap& map);

}  // namespace norvanta::samplegen
