#include "places.h"

#include "country_layout.h"
#include "place_names.h"
#include "split_mix.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>

namespace norvanta::samplegen {

namespace {

constexpr int kMinTowns = 40;  // in one province, before the sizes are nudged to the place count
constexpr int kMaxTowns = 118;

// Provinces named by hand, by region and place in the region; the others take a generated name.
struct FixedProvince {
    std::string region;
    int index;
    std::string name;
    std::vector<std::string> chiefTowns;
};

const std::vector<FixedProvince> kFixedProvinces{
    // Corvella is a proper prefix of Corvellina, in the same region.
    {"Lombrasca", 0, "Corvella", {"Corvella"}},
    {"Lombrasca", 1, "Corvellina", {"Corvellina"}},
    // Upper-casing turns their order round: "Castel S" sorts before "Castel d", "CASTEL D" before "CASTEL S".
    {"Tosmaria", 1, "Castel San Velio", {"Castel San Velio"}},
    {"Tosmaria", 2, "Castel d'Aureno", {"Castel d'Aureno"}},
    // A province named after its two chief towns, and one whose name carries its article.
    {"Colli Aurini", 0, "Orvieno e Talmaro", {"Orvieno", "Talmaro"}},
    {"Riviera Ligenta", 0, "L'Arbesca", {"L'Arbesca"}},
};

// Towns placed by hand: three names each shared by two provinces, and a pair in one province whose order turns
// when upper-cased.
struct FixedTown {
    std::string region;
    int province;
    std::string name;
};

const std::vector<FixedTown> kFixedTowns{
    {"Lombrasca", 2, "Valbrenza"},
    {"Murgèla", 3, "Valbrenza"},
    {"Colli Aurini", 1, "Sant'Ilario Corvese"},
    {"Colli Aurini", 3, "Sant'Ilario Corvese"},
    {"Trevalle", 2, "Borgo Tavella"},
    {"Nuràsia", 1, "Borgo Tavella"},
    {"Val Tèrmia", 0, "Monte San Bravio"},
    {"Val Tèrmia", 0, "Monte di Valvora"},
};

const FixedProvince* FindFixedProvince(const std::string& region, int index) {
    for (const FixedProvince& fixed : kFixedProvinces)
        if (fixed.region == region && fixed.index == index) return &fixed;
    return nullptr;
}

std::vector<std::string> FixedTownsOf(const std::string& region, int province) {
    std::vector<std::string> towns;
    for (const FixedTown& town : kFixedTowns)
        if (town.region == region && town.province == province) towns.push_back(town.name);
    return towns;
}

// The regions of a country of placeCount places (see BuildPlaces). A new region's name is left empty: it is made
// when the region's places are, so that the demo's own draw the same numbers as ever.
std::vector<RegionSpec> RegionsFor(int placeCount) {
    const std::vector<RegionSpec>& demo = Regions();
    const auto perPlace = static_cast<double>(demo.size()) / kDemoPlaceCount;
    const auto count = std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(perPlace * placeCount)));
    std::vector<RegionSpec> regions;
    for (std::size_t k = 0; k < count; ++k) {
        regions.push_back(demo[k % demo.size()]);
        if (k >= demo.size()) regions.back().name.clear();
    }
    return regions;
}

// The fewest towns each province can hold: its chief towns and the towns placed in it by hand.
std::vector<int> FewestTowns(const std::vector<RegionSpec>& regions) {
    std::vector<int> fewest;
    for (const RegionSpec& region : regions)
        for (int index = 0; index < region.provinces; ++index) {
            const FixedProvince* fixed = FindFixedProvince(region.name, index);
            const std::size_t chiefTowns = fixed ? fixed->chiefTowns.size() : 1;
            fewest.push_back(static_cast<int>(chiefTowns + FixedTownsOf(region.name, index).size()));
        }
    return fewest;
}

// How many towns each province holds, in the order of the regions and their provinces: drawn at random, then
// nudged one by one, province after province, until they add up to placeCount (never below a province's fewest).
std::vector<int> ProvinceSizes(SplitMix64& random, const std::vector<RegionSpec>& regions, int placeCount) {
    const std::vector<int> fewest = FewestTowns(regions);
    const long least = std::accumulate(fewest.begin(), fewest.end(), 0L);
    if (placeCount < least)
        throw std::invalid_argument("a country of " + std::to_string(placeCount) + " places is too small: its " +
                                    std::to_string(fewest.size()) + " provinces need at least " +
                                    std::to_string(least));
    std::vector<int> sizes;
    for (std::size_t k = 0; k < fewest.size(); ++k) sizes.push_back(random.Between(kMinTowns, kMaxTowns));
    long excess = -placeCount;
    for (int size : sizes) excess += size;
    for (std::size_t i = 0; excess != 0; i = (i + 1) % sizes.size()) {
        const int step = excess > 0 ? -1 : 1;
        if (sizes[i] + step < fewest[i]) continue;
        sizes[i] += step;
        excess += step;
    }
    return sizes;
}

}  // namespace

std::vector<PlaceRow> BuildPlaces(SplitMix64& random, int placeCount) {
    NameMaker names(random);
    for (const FixedProvince& fixed : kFixedProvinces) {
        names.Reserve(fixed.name);
        for (const std::string& town : fixed.chiefTowns) names.Reserve(town);
    }
    for (const FixedTown& fixed : kFixedTowns) names.Reserve(fixed.name);

    std::vector<RegionSpec> regions = RegionsFor(placeCount);
    const std::vector<int> sizes = ProvinceSizes(random, regions, placeCount);
    std::size_t nextSize = 0;
    std::vector<PlaceRow> rows;
    rows.reserve(static_cast<std::size_t>(placeCount));
    for (RegionSpec& region : regions) {
        if (region.name.empty()) region.name = names.RegionName(region.flavour);
        const std::string& zone = ZoneNames().at(static_cast<std::size_t>(region.zone));
        const std::string river = names.Root(region.flavour);
        for (int index = 0; index < region.provinces; ++index) {
            const FixedProvince* fixed = FindFixedProvince(region.name, index);
            const std::string province = fixed ? fixed->name : names.Root(region.flavour);
            const std::vector<std::string> chiefTowns = fixed ? fixed->chiefTowns : std::vector{province};
            const std::vector<std::string> placed = FixedTownsOf(region.name, index);

            // The chief towns come first; the towns placed by hand fall anywhere among the rest.
            std::vector<std::string> towns;
            const std::size_t size = static_cast<std::size_t>(sizes.at(nextSize++));
            while (chiefTowns.size() + towns.size() + placed.size() < size)
                towns.push_back(names.TownName(region.flavour, river));
            for (const std::string& town : placed)
                towns.insert(towns.begin() + random.Below(static_cast<uint32_t>(towns.size() + 1)), town);

            for (const std::string& town : chiefTowns) rows.push_back({zone, region.name, province, town});
            for (const std::string& town : towns) rows.push_back({zone, region.name, province, town});
        }
    }
    if (rows.size() != static_cast<std::size_t>(placeCount))
        throw std::logic_error("the provinces' sizes do not add up to the place count");
    return rows;
}

}  // namespace norvanta::samplegen
