// Builds place models from rows of names, for the tests of the place model.
#pragma once

#include "data/places.h"

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace norvanta::test {

using Row = std::array<std::string, 4>;  // zone, region, province, city

inline data::Places MakePlaces(const std::vector<Row>& rows) {
    std::vector<data::PlaceRow> placeRows;
    for (const Row& row : rows) placeRows.push_back({row[0], row[1], row[2], row[3]});
    return data::Places(placeRows);
}

// One row per city, all in one province, region and zone: the city index then holds exactly these names.
inline data::Places MakeCities(const std::vector<std::string>& cities) {
    std::vector<Row> rows;
    for (const auto& city : cities) rows.push_back({"Nord", "Alpina", "Ab", city});
    return MakePlaces(rows);
}

// Names chosen to catch the traps of the look-ups: order that changes when upper-cased (Monte San Vito is
// before Monte di Sopra by code unit, after it upper-cased; B before a), names that differ only in case, names
// that are a prefix of another (Ab, Abc), accented letters, and the empty name of a NULL value.
inline const std::vector<std::string>& TrickyNames() {
    static const std::vector<std::string> names = {"Monte San Vito",
                                                   "Monte di Sopra",
                                                   "Roma",
                                                   "ROMA",
                                                   "roma",
                                                   "Ab",
                                                   "Abc",
                                                   "ab",
                                                   "a",
                                                   "B",
                                                   "b",
                                                   "Forlì",
                                                   "FORLÌ",
                                                   "forlì",
                                                   "Éboli",
                                                   "eboli",
                                                   "Zagarolo",
                                                   "zagarolo",
                                                   "",
                                                   "Ancona",
                                                   "Ancona Sud"};
    return names;
}

// Rows drawn with a fixed seed: each level mixes a few tricky names with made-up ones, so names repeat across
// rows and levels share names.
inline std::vector<Row> GenerateRows(int count, uint32_t seed) {
    std::mt19937 random(seed);
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    const std::vector<std::string> syllables = {"ca", "Ro", "mo", "là", "te", "SA", "vi", "ì", "no", "Bo"};
    const auto madeUp = [&] {
        std::string name;
        for (std::size_t i = 0, n = 1 + pick(3); i < n; ++i) name += syllables[pick(syllables.size())];
        return name;
    };
    const auto& tricky = TrickyNames();
    const auto name = [&](std::size_t poolSize) { return pick(3) == 0 ? madeUp() : tricky[pick(poolSize)]; };
    std::vector<Row> rows;
    for (int r = 0; r < count; ++r) rows.push_back({name(6), name(12), name(tricky.size()), name(tricky.size())});
    return rows;
}

}  // namespace norvanta::test
