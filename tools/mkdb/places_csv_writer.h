// Writes places as the CSV that ReadPlacesCsv reads: the header line, then one place a line, each field quoted
// where the reader would otherwise take it differently, so that reading the text gives back the same names.
#pragma once

#include "data/places.h"

#include <ostream>

namespace norvanta::mkdb {

// The header line, then every place of places in its row order.
void WritePlacesCsv(const data::Places& places, std::ostream& out);

}  // namespace norvanta::mkdb
