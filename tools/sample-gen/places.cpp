#include "places.h"

#include "country_layout.h"
#include "place_names.h"
#include "split_mix.h"

#include <stdexcept>

namespace samplegen {

namespace {

constexpr int kRowCount = 7900;
static_assert(kRowCount < 9000, "the program loads at most 9000 places");
constexpr int kMinTowns = 40;  // in one province, before the sizes are nudged to kRowCount in all
constexpr int kMaxTowns = 118;

// Provinces named by hand, by region and place in the region; the others take a generated name.
struct FixedProvince {
    std::string Region;
    int Index;
    std::string Name;
    std::vector<std::string> ChiefTowns;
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
    std::string Region;
    int Province;
    std::string Name;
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

const FixedProvince* FindFixedProvince(const std::string& Region, int Index) {
    for (const FixedProvince& Fixed : kFixedProvinces)
        if (Fixed.Region == Region && Fixed.Index == Index) return &Fixed;
    return nullptr;
}

// How many towns each province holds, in the order of the regions and their provinces: drawn at random, then
// nudged one by one, province after province, until they add up to kRowCount.
std::vector<int> ProvinceSizes(SplitMix64& Random) {
    std::vector<int> Sizes;
    for (const RegionSpec& Region : Regions())
        for (int Index = 0; Index < Region.Provinces; ++Index) Sizes.push_back(Random.Between(kMinTowns, kMaxTowns));
    int Excess = -kRowCount;
    for (int Size : Sizes) Excess += Size;
    for (std::size_t I = 0; Excess != 0; I = (I + 1) % Sizes.size()) {
        const int Step = Excess > 0 ? -1 : 1;
        Sizes[I] += Step;
        Excess += Step;
    }
    return Sizes;
}

std::vector<std::string> FixedTownsOf(const std::string& Region, int Province) {
    std::vector<std::string> Towns;
    for (const FixedTown& Town : kFixedTowns)
        if (Town.Region == Region && Town.Province == Province) Towns.push_back(Town.Name);
    return Towns;
}

}  // namespace

std::vector<PlaceRow> BuildPlaces(SplitMix64& Random) {
    NameMaker Names(Random);
    for (const FixedProvince& Fixed : kFixedProvinces) {
        Names.Reserve(Fixed.Name);
        for (const std::string& Town : Fixed.ChiefTowns) Names.Reserve(Town);
    }
    for (const FixedTown& Fixed : kFixedTowns) Names.Reserve(Fixed.Name);

    const std::vector<int> Sizes = ProvinceSizes(Random);
    std::size_t NextSize = 0;
    std::vector<PlaceRow> Rows;
    for (const RegionSpec& Region : Regions()) {
        const std::string& Zone = ZoneNames().at(static_cast<std::size_t>(Region.Zone));
        const std::string River = Names.Root(Region.Flavour);
        for (int Index = 0; Index < Region.Provinces; ++Index) {
            const FixedProvince* Fixed = FindFixedProvince(Region.Name, Index);
            const std::string Province = Fixed ? Fixed->Name : Names.Root(Region.Flavour);
            const std::vector<std::string> ChiefTowns = Fixed ? Fixed->ChiefTowns : std::vector{Province};
            const std::vector<std::string> Placed = FixedTownsOf(Region.Name, Index);

            // The chief towns come first; the towns placed by hand fall anywhere among the rest.
            std::vector<std::string> Towns;
            const std::size_t Size = static_cast<std::size_t>(Sizes.at(NextSize++));
            while (ChiefTowns.size() + Towns.size() + Placed.size() < Size)
                Towns.push_back(Names.TownName(Region.Flavour, River));
            for (const std::string& Town : Placed)
                Towns.insert(Towns.begin() + Random.Below(static_cast<uint32_t>(Towns.size() + 1)), Town);

            for (const std::string& Town : ChiefTowns) Rows.push_back({Zone, Region.Name, Province, Town});
            for (const std::string& Town : Towns) Rows.push_back({Zone, Region.Name, Province, Town});
        }
    }
    if (Rows.size() != kRowCount) throw std::logic_error("the provinces' sizes do not add up to kRowCount");
    return Rows;
}

}  // namespace samplegen
