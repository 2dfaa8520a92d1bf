// The four levels of a place, from the widest to the narrowest. A place is one name per level, and each level
// has its own index over all places.
#pragma once

#include <array>
#include <cstddef>

namespace norvanta::data {

enum class Level { Zone, Region, Province, City };

inline constexpr std::array<Level, 4> kLevels{Level::Zone, Level::Region, Level::Province, Level::City};

// 0 for the zone up to 3 for the city: where a level's name stands in a row.
constexpr std::size_t Ordinal(Level level) { return static_cast<std::size_t>(level); }

}  // namespace norvanta::data
