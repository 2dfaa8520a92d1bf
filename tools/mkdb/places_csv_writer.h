// Writes places as the CSV that ReadPlacesCsv reads: the header line, then one place a line, each field quoted
// where the reader would otherwise take it differently, so that reading the text gives back the same names; where
// any place has coordinates, two columns more, latitude and longitude, to the seven decimals the places keep, both
// empty for a place without.
#pragma once

#include "data/message.h"
#include "data/places.h"

#include <ostream>
#include <string>

namespace norvanta::mkdb {

class Progress;

// The header line, then every place of places in its row order, and out flushed. Every write is checked: one that
// fails throws WriteError, whose message names out as outName and says why ("No space left on device"). progress,
// when given, hears how many places have been written.
void WritePlacesCsv(const data::Places& places, std::ostream& out, const data::Message& outName,
                    Progress* progress = nullptr);

}  // namespace norvanta::mkdb
