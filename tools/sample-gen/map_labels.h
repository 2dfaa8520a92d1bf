// Lettering a region's name on its map cell: the name on one line, or broken onto two at a space or after a
// hyphen, in the largest of a few small bold sizes that fits inside the cell.
#pragma once

#include "map_geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace norvanta::samplegen {

struct Label {
    std::vector<std::string> lines;
    double fontSize = 0;
    double lineHeight = 0;
    Point centre;  // of the whole block of lines
};

// The width in pixels of text (UTF-8) set in a bold sans-serif face of Arial's metrics at fontSize.
double BoldTextWidth(const std::string& text, double fontSize);

// The best lettering of name inside cell, or nothing when even the smallest size does not fit.
std::optional<Label> PlaceLabel(const std::string& name, const Polygon& cell);

}  // namespace norvanta::samplegen
