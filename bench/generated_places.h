// count generated places, always the same for a seed: 5 zones, 20 regions, 110 provinces, cities whose names have
// two to four syllables (a few repeat, as real place names do). Rows are in random order.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace norvanta::bench {

// The benchmarks' country has as many places as the demo's, about.
inline constexpr int kPlaces = 9000;

using PlaceNames = std::array<std::string, 4>;  // zone, region, province, city

inline std::vector<PlaceNames> GeneratedPlaces(uint32_t seed, int count) {
    std::mt19937 random(seed);
    const auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    const std::vector<std::string> syllables = {"ca", "sa", "no", "ri", "ta", "mon",  "vi",  "là",  "te", "gna",
                                                "bo", "ro", "lo", "fè", "pe", "scia", "dra", "gio", "lì", "zo"};
    const auto name = [&](size_t minSyllables) {
        std::string text;
        for (size_t i = 0, n = minSyllables + pick(3); i < n; ++i) text += syllables[pick(syllables.size())];
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
        return text;
    };
    const std::vector<std::string> zones = {"Nord-Ovest", "Nord-Est", "Centro", "Sud", "Isole"};
    std::vector<std::string> regions, provinces;
    for (int i = 0; i < 20; ++i) regions.push_back(name(3));
    for (int i = 0; i < 110; ++i) provinces.push_back(name(2));
    std::vector<PlaceNames> places;
    for (int r = 0; r < count; ++r) {
        const size_t province = pick(provinces.size());
        const size_t region = province % regions.size();
        places.push_back({zones[region % zones.size()], regions[region], provinces[province], name(2)});
    }
    return places;
}

}  // namespace norvanta::bench
