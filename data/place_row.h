// One row of the stored query as a file gives it: columns 1 to 4, zone, region, province and city (column 0, an
// id, is never read), and where the source has them, columns 5 and 6, the place's latitude and longitude. A NULL
// value is nullopt; texts are bytes as stored, not yet checked as UTF-8.
#pragma once

#include "data/coordinates.h"

#include <array>
#include <optional>
#include <string>

namespace norvanta::data {

// The four names, zone to city, index as an array (row[level]), and where the place is, when the source says.
template <typename Name>
struct RowOf {
    std::array<std::optional<Name>, 4> names;
    std::optional<Coordinates> where = std::nullopt;

    std::optional<Name>& operator[](std::size_t level) { return names[level]; }
    const std::optional<Name>& operator[](std::size_t level) const { return names[level]; }
    static constexpr std::size_t size() { return 4; }
    auto begin() { return names.begin(); }
    auto end() { return names.end(); }
    auto begin() const { return names.begin(); }
    auto end() const { return names.end(); }
    friend auto operator<=>(const RowOf&, const RowOf&) = default;
};

using PlaceRow = RowOf<std::string>;

}  // namespace norvanta::data
