// Builds a place table and its four level indexes from rows of names, for the tests of the place core.
#pragma once

#include "data/place_table.h"
#include "data/sorted_index.h"

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace norvanta::test {

using Row = std::array<std::string, 4>;  // zone, region, province, city

struct Places {
    PlaceTable table;
    int32_t rowCount = 0;
    std::array<OrdHeap, 4> indexes;

    const OrdHeap& Index(PlaceField Field) const { return indexes[Field - 1]; }
    // The level's name at a position of the level's own index.
    const std::string& Entry(PlaceField Field, int32_t Position) const {
        return table.Get(Index(Field).GetIndex(Position), Field);
    }
};

inline Places MakePlaces(const std::vector<Row>& Rows) {
    Places places;
    places.rowCount = static_cast<int32_t>(Rows.size());
    for (int32_t r = 1; r <= places.rowCount; ++r)
        for (int16_t f = 1; f <= 4; ++f) places.table.Set(r, f, Rows[r - 1][f - 1]);
    places.indexes = {BuildIndexZona(places.table, places.rowCount),
                      BuildIndexRegione(places.table, places.rowCount),
                      BuildIndexProvincia(places.table, places.rowCount),
                      BuildIndexCitta(places.table, places.rowCount)};
    return places;
}

// One row per city, all in one province, region and zone: the city index then holds exactly these names.
inline Places MakeCities(const std::vector<std::string>& Cities) {
    std::vector<Row> rows;
    for (const auto& city : Cities) rows.push_back({"Nord", "Alpina", "Ab", city});
    return MakePlaces(rows);
}

// Names chosen to catch the traps of the look-ups: order that changes when upper-cased (Monte San Vito is
// before Monte di Sopra by code unit, after it upper-cased; B before a), names that differ only in case,
// names that are a prefix of another (Ab, Abc), accented letters, and the empty name of a NULL value.
inline const std::vector<std::string>& TrickyNames() {
    static const std::vector<std::string> names = {
        "Monte San Vito", "Monte di Sopra", "Roma", "ROMA", "roma", "Ab", "Abc", "ab", "a", "B", "b",
        "Forlì", "FORLÌ", "forlì", "Éboli", "eboli", "Zagarolo", "zagarolo", "", "Ancona", "Ancona Sud"};
    return names;
}

// Rows drawn with a fixed seed: each level mixes a few tricky names with made-up ones, so names repeat
// across rows and levels share names.
inline std::vector<Row> GenerateRows(int32_t Count, uint32_t Seed) {
    std::mt19937 random(Seed);
    const auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    const std::vector<std::string> syllables = {"ca", "Ro", "mo", "là", "te", "SA", "vi", "ì", "no", "Bo"};
    const auto madeUp = [&] {
        std::string name;
        for (size_t i = 0, n = 1 + pick(3); i < n; ++i) name += syllables[pick(syllables.size())];
        return name;
    };
    const auto& tricky = TrickyNames();
    const auto name = [&](size_t PoolSize) { return pick(3) == 0 ? madeUp() : tricky[pick(PoolSize)]; };
    std::vector<Row> rows;
    for (int32_t r = 0; r < Count; ++r)
        rows.push_back({name(6), name(12), name(tricky.size()), name(tricky.size())});
    return rows;
}

}  // namespace norvanta::test
