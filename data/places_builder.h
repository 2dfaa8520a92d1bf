// Builds the place model from rows handed over one at a time, in the file's order, as a reader meets them. Each
// value becomes a name (NameOf) and each distinct name is kept once, so that reading costs one copy of each
// distinct name and a few numbers a row, whatever the rows' texts take.
#pragma once

#include "data/name_sorter.h"
#include "data/name_table.h"
#include "data/places.h"
#include "data/row_sink.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace norvanta::data {

class PlacesBuilder final : public RowSink {
public:
    // Takes the next row, whatever the rows before it: the readers keep a source within the rules
    // (place_source_rules.h). Throws std::length_error past the most rows a model holds, 2^31 - 1.
    void Add(const PlaceValues& values) override { Add(std::span(&values, 1)); }
    // Takes the next rows, as Add of each in turn would; faster for many rows at once.
    void Add(std::span<const PlaceValues> rows);

    // Room for about rows rows in all, and for their distinct names in proportion to those of the rows taken so far,
    // so that the tables grow once rather than step by step as the rows come; a guess too small only costs the steps.
    void Expect(std::size_t rows);

    // The place model of every row taken; the builder is left empty.
    Places Build() &&;

private:
    using Row = std::array<std::uint32_t, 4>;  // a row's names, as numbers in mMet

    NameTable mMet;      // each distinct name, numbered in the order first met
    NameSorter mSorter;  // files each name as it is first met
    Places::Rows mRows;
    // Of each name in mMet that a zone, a region or a province has, the ordinal of the widest such level; the city's,
    // or nothing past the end, for the others.
    std::vector<std::uint8_t> mWidest;
    // Of each row taken, where it is, from the first row that had coordinates on (the rows before it have none).
    Places::WhereOfRows mWhere;
};

}  // namespace norvanta::data
