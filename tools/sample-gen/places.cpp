#include "places.h"

#include "country_layout.h"
#include "place_names.h"
#include "split_mix.h"

#include <stdexcept>

namespace norvanta::samplegen {

namespace {

constexpr int kRowCount = 7900;
static_assert(kRowCount < 9000, "the program loads at most 9000 places");
constexpr int kMinTowns = 40;  // in one province, before the sizes are nudged to kRowCount in all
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

// How many towns each province holds, in the order of the regions and their provinces: drawn at random, then
// nudged one by one, province after province, until they add up to kRowCount.
std::vector<int> ProvinceSizes(SplitMix64& random) {
    std::vector<int> sizes;
    for (const RegionSpec& region : Regions())
        for (int index = 0; index < region.provinces; ++index) sizes.push_back(random.Between(kMinTowns, kMaxTowns));
    int excess = -kRowCount;
    for (int size : sizes) excess += size;
    for (std::size_t i = 0; excess != 0; i = (i + 1) % sizes.size()) {
        const int step = excess > 0 ? -1 : 1;
        sizes[i] += step;
        excess += step;
    }
    return sizes;
}

std::vector<std::string> FixedTownsOf(const std::string& region, int province) {
    std::vector<std::string> towns;
    for (const FixedTown& town : kFixedTowns)
        if (town.region == region && town.province == province) towns.push_back(town.name);
    return towns;
}

}  // namespace

std::vector<PlaceRow> BuildPlaces(SplitMix64& random) {
    NameMaker names(random);
    for (const FixedProvince& fixed : kFixedProvinces) {
        names.Reserve(fixed.name);
        for (const std::string& town : fixed.chiefTowns) names.Reserve(town);
    }
    for (const FixedTown& fixed : kFixedTowns) names.Reserve(fixed.name);

    const std::vector<int> sizes = ProvinceSizes(random);
    std::size_t nextSize = 0;
    std::vector<PlaceRow> rows;
    for (const RegionSpec& region : Regions()) {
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
    if (rows.size() != kRowCount) throw std::logic_error("the provinces' sizes do not add up to kRowCount");
    return rows;
}

}  // namespace norvanta::samplegen
