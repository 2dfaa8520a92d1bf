// One row of the stored query as a file gives it: columns 1 to 4, zone, region, province and city (column 0,
// an id, is never read). A NULL value is nullopt; texts are bytes as stored, not yet checked as UTF-8.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace norvanta::data {

using PlaceRow = std::array<std::optional<std::string>, 4>;

}  // namespace norvanta::data
