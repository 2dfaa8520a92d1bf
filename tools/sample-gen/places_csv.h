// The places as CSV text: a header line, then one place per line, fields quoted as RFC 4180 asks when they hold
// a comma, a double quote or a line break.
#pragma once

#include "places.h"

#include <string>
#include <vector>

namespace norvanta::samplegen {

std::string PlacesCsv(const std::vector<PlaceRow>& rows);

}  // namespace norvanta::samplegen
