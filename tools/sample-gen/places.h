// The demo country's places: one row per town, its zone, region and province, in the order the sample CSV
// lists them (region by region, each province's chief town first). A country of another size is made in the same
// style: its regions and provinces grow in proportion to its places, in the demo's five zones.
#pragma once

#include <string>
#include <vector>

namespace norvanta::samplegen {

class SplitMix64;

struct PlaceRow {
    std::string zone;
    std::string region;
    std::string province;
    std::string city;
};

// The places of the demo country itself (sample/norvanta.csv).
inline constexpr int kDemoPlaceCount = 7900;

// placeCount places, the demo's own for kDemoPlaceCount: as many regions as make the demo's 20 for its 7900
// places (at least one), the demo's regions first, then new ones, each like the demo region it follows (region k
// as region k % 20: its zone, the sound of its names, its number of provinces); each province holds 40 to 118
// towns before the sizes are nudged to placeCount in all. Every name is new, but for the few the demo repeats on
// purpose. Throws std::invalid_argument when placeCount is fewer than the chief towns of those provinces.
std::vector<PlaceRow> BuildPlaces(SplitMix64& random, int placeCount);

}  // namespace norvanta::samplegen
