// The place model: every place the file gave, as names, with the four level indexes over them. Built once from
// the rows a file gives (or a test or the scenario runner writes) and only read afterwards, from any thread. Each
// distinct name is kept once, however many places and levels share it, and has a number: its place among all the
// distinct names in ascending order by code unit, so that equal numbers are equal names and a smaller number a
// smaller name.
//
// Rows and positions count from 0. A row, position or name number outside its range is a programming error and
// throws std::out_of_range.
#pragma once

#include "data/coordinates.h"
#include "data/huge_page_allocator.h"
#include "data/level.h"
#include "data/level_index.h"
#include "data/name_list.h"
#include "data/name_runs.h"
#include "data/name_sorter.h"
#include "data/place_row.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace norvanta::data {

// A value as a name: NULL becomes the empty name, each byte that is not valid UTF-8 and each U+0000 becomes
// U+FFFD. (The indexes order by names joined with U+0000, which must not stand inside a name.)
std::string NameOf(std::optional<std::string_view> value);

class PlaceSearch;

class Places {
public:
    Places();  // no places
    // The rows already in memory, in the file's order, taken as PlacesBuilder takes them.
    explicit Places(const std::vector<PlaceRow>& rows);
    Places(Places&&) noexcept;
    Places& operator=(Places&&) noexcept;
    ~Places();

    int RowCount() const { return static_cast<int>(mRows.size()); }
    // The number of the row's name of level.
    int NameNumber(int row, Level level) const {
        return static_cast<int>(mRows.at(static_cast<std::size_t>(row))[Ordinal(level)]);
    }
    // The row's name of level; the view is valid as long as the model.
    std::string_view Name(int row, Level level) const {
        return mNames[mRows.at(static_cast<std::size_t>(row))[Ordinal(level)]];
    }

    // Where the place of row is, when its source said; nothing otherwise.
    std::optional<Coordinates> Where(int row) const;
    // Whether the source gave any place coordinates.
    bool HasCoordinates() const { return !mWhere.empty(); }

    // Every name of every level, each once: NameCount() of them, numbered from 0 in ascending order by code unit.
    int NameCount() const { return static_cast<int>(mNames.Size()); }
    std::string_view DistinctName(int number) const;
    // The number of name; nothing when no level has it.
    std::optional<int> NumberOf(std::string_view name) const;

    // The indexes are made when first asked for: the ranks of all four levels the first time any is, then the index
    // asked for (a caller on another thread meanwhile waits for them). Building the model so costs only the names'
    // numbers, the ranks can be made beside other work, and filling the window's lists needs the zone index alone.
    const LevelIndex& Index(Level level) const;
    // The name of `level` of the row at `position` of the index of `order`.
    std::string_view NameAt(Level order, int position, Level level) const {
        return Name(Index(order).RowAt(position), level);
    }

    // The runs of names along the level's own index, worked out the first time they are asked for (as Index).
    const NameRuns& Runs(Level level) const;
    // Whether the level's index and runs are made: Index and Runs then return at once. Never waits.
    bool IndexReady(Level level) const;

    // The first position of the level's own index whose name equals name by code unit; nothing when the level
    // has no such name.
    std::optional<int> FirstPosition(Level level, std::string_view name) const;

    // A name that some zone, region or province has, and the widest level that has it.
    struct NameAboveCities {
        int number;
        Level level;
    };
    // Every name that a zone, a region or a province has, each once, in ascending order of their numbers: worked out
    // as the rows are taken, so that a look-up among them reads no row.
    const std::vector<NameAboveCities>& NamesAboveCities() const { return mNamesAboveCities; }

    // Search as you type over these places (place_search.h), made the first time it is asked for (a caller on
    // another thread meanwhile waits for it), so that it can be made off the thread that needs it first.
    const PlaceSearch& Search() const;
    // The search when it has been made; nothing while it is not, or is being made: never waits.
    const PlaceSearch* SearchIfMade() const;

private:
    friend class PlacesBuilder;
    friend class PlaceSearch;  // reads the names as they are kept
    using Row = std::array<std::uint32_t, 4>;
    // In huge pages when large: the world's start-up takes 7,451 page faults instead of 8,103 (medians of 9
    // launches, perf stat).
    using Rows = std::vector<Row, HugePageAllocator<Row>>;
    // A row's latitude and longitude in seven-decimal steps (coordinates.h); kNowhere for a row without.
    using Steps = std::array<std::int32_t, 2>;
    static constexpr Steps kNowhere{INT32_MIN, INT32_MIN};
    // In huge pages when large, as the rows: the world's start-up takes 6,733 page faults instead of 7,167
    // (medians of 9 launches in turn, perf stat).
    using WhereOfRows = std::vector<Steps, HugePageAllocator<Steps>>;
    // names: each distinct name once, ascending by code unit; rows: each row's names as numbers in names; numberOf and
    // widest: for each name as the builder numbered it, its number in names and the ordinal of the widest level that
    // has it (any value from the city's for a name only cities have, or past the end).
    Places(NameList names, Rows rows, std::span<const std::uint32_t> numberOf, const std::vector<std::uint8_t>& widest,
           WhereOfRows where);

    struct Indexes;

    NameList mNames;     // distinct, ascending by code unit
    Rows mRows;          // each row's names, as numbers in mNames
    WhereOfRows mWhere;  // of each row; empty when no row has coordinates (8 bytes a row otherwise)
    std::vector<NameAboveCities> mNamesAboveCities;
    std::unique_ptr<Indexes> mIndexes;
};

}  // namespace norvanta::data
