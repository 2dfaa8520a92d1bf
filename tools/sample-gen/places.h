// The demo country's places: one row per town, its zone, region and province, in the order the sample CSV
// lists them (region by region, each province's chief town first).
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

std::vector<PlaceRow> BuildPlaces(SplitMix64& random);

}  // namespace norvanta::samplegen
