// Writes the demo map as an SVG picture: transparent around the lands, each region tinted and outlined in its
// own colour, the coast drawn over them, and the regions' names lettered with a thin white halo.
#pragma once

#include "demo_map.h"

#include <string>

namespace norvanta::samplegen {

std::string MapSvg(const DemoMap& map);

}  // namespace norvanta::samplegen
