// The place model: every place the file gave, as names, with the four level indexes over them. Built once from
// the rows a file gives (or a test or the scenario runner writes) and only read afterwards, from any thread. Each
// distinct name is kept once, however many places and levels share it.
//
// Rows and positions count from 0. A row or position outside its range is a programming error and throws
// std::out_of_range.
#pragma once

#include "data/level.h"
#include "data/level_index.h"
#include "data/place_row.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvanta::data {

// A value as a name: NULL becomes the empty name, each byte that is not valid UTF-8 and each U+0000 becomes
// U+FFFD. (The indexes order by names joined with U+0000, which must not stand inside a name.)
std::string NameOf(std::optional<std::string_view> value);

class Places {
public:
    Places();  // no places
    // The rows already in memory, in the file's order, taken as PlacesBuilder takes them.
    explicit Places(const std::vector<PlaceRow>& rows);
    Places(Places&&) noexcept;
    Places& operator=(Places&&) noexcept;
    ~Places();

    int RowCount() const { return static_cast<int>(mRows.size()); }
    const std::string& Name(int row, Level level) const {
        return mNames[mRows.at(static_cast<std::size_t>(row))[Ordinal(level)]];
    }
    // Every name of every level, each once, ascending by code unit: what the lists will ever hold.
    const std::vector<std::string>& DistinctNames() const { return mNames; }
    // A level's index is sorted the first time it is asked for (a caller on another thread meanwhile waits for
    // it): building the model costs only the ranks, and filling the window's lists needs the zone index alone.
    const LevelIndex& Index(Level level) const;
    // The name of `level` of the row at `position` of the index of `order`.
    const std::string& NameAt(Level order, int position, Level level) const {
        return Name(Index(order).RowAt(position), level);
    }

    // The first position of the level's own index whose name equals name by code unit; nothing when the level
    // has no such name.
    std::optional<int> FirstPosition(Level level, std::string_view name) const;

private:
    friend class PlacesBuilder;
    using Row = std::array<std::size_t, 4>;
    // names: each distinct name once, in any order; rows: each row's names as positions in names.
    Places(std::vector<std::string> names, std::vector<Row> rows);

    struct Indexes;

    std::vector<std::string> mNames;  // distinct, ascending by code unit
    std::vector<Row> mRows;           // each row's names, as positions in mNames
    std::unique_ptr<Indexes> mIndexes;
};

}  // namespace norvanta::data
