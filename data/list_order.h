// The lists' items in a given order of the names, worked out beforehand for every list a fill can ask for: a fill
// then shows a part of a table already sorted, whatever the number of its items. The order is given as ranks:
// items ascend by the rank of their names, and items of equal rank come in the order they are added (ListItems).
//
// For each index and each level below the index's own there is one table of the items of every run of more than
// kTabledRun places, sorted run by run, so that the items of one such run (a pick) are a part of it; and for the zone
// index one table of all its items sorted as one (the lists filled with every name). The items of a smaller run are
// walked and sorted when a fill asks for them, which costs little; a run of the index's own level holds one name,
// so its items need no table: the name, once, or for the city as many times as the run has places. A fill of several
// runs (a Find that shows names differing only in case) merges their parts. The tables of an index are made together
// the first time a fill walks it, on whatever thread asks (another asking meanwhile waits), or beforehand by Prepare.
// The tables are shared with the SortedItems made from them, which may outlive the order.
#pragma once

#include "data/level.h"
#include "data/list_items.h"
#include "data/places.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace norvanta::data {

// One list's items in the list's order, as the numbers of their names.
class SortedItems {
public:
    SortedItems() = default;  // no items

    int Size() const { return static_cast<int>(mSize); }
    // The k-th item, counted from 0; throws std::out_of_range outside 0..Size() - 1.
    int NameNumber(int k) const;
    std::string_view Name(int k) const { return mPlaces->DistinctName(NameNumber(k)); }

private:
    friend class ListOrder;
    // The items from start of a table.
    SortedItems(std::shared_ptr<const Places> places, std::shared_ptr<const std::vector<int>> table, std::size_t start,
                std::size_t size)
        : mPlaces(std::move(places)), mTable(std::move(table)), mStart(start), mSize(size) {}
    // One name, size times.
    SortedItems(std::shared_ptr<const Places> places, int name, std::size_t size)
        : mPlaces(std::move(places)), mName(name), mSize(size) {}

    std::shared_ptr<const Places> mPlaces;
    std::shared_ptr<const std::vector<int>> mTable;  // none: every item is mName
    int mName = 0;
    std::size_t mStart = 0;
    std::size_t mSize = 0;
};

class ListOrder {
public:
    // ranks[name]: the rank of each of the places' distinct names. Throws std::invalid_argument when there is not
    // one rank for each name.
    ListOrder(std::shared_ptr<const Places> places, std::vector<int> ranks);

    // The places whose names it orders.
    const std::shared_ptr<const Places>& Ordered() const { return mPlaces; }

    // The items in the order above. Throws std::invalid_argument for items of other places, and what
    // ListItems::Positions throws.
    SortedItems Sorted(const ListItems& items) const;

    // Makes now the tables of the fills that walk the index of order (for the zone index, also of the lists filled
    // with every name), so that none of them waits for a table.
    void Prepare(Level order) const;
    // Whether Sorted gives the items of fills that walk the index of order at once: that index and its tables are
    // made. Never waits.
    bool Ready(Level order) const;

private:
    // Runs of more places than this have their items in tables. Walking and sorting the cities of 4096 places when
    // a fill asks takes about 0.3 ms at 1,000,000 places (a region's 300-500, 0.04 ms), and the tables of the smaller
    // runs, with the city index's own one, were 20 of the lists' 35 MB there.
    static constexpr int kTabledRun = 4096;
    static bool Tabled(const NameRuns& runs, int run) { return runs.End(run) - runs.Start(run) > kTabledRun; }

    // A table's items and, for each run of its index, where the run's items start (one more at the end; a run
    // not tabled has none).
    struct Table {
        std::shared_ptr<const std::vector<int>> items;
        std::vector<std::uint32_t> runStarts;
    };
    // The tables of the fills that walk one index: for each level below the index's own, one of every run's items;
    // for the zone index also one of all its items, for each level.
    struct IndexTables {
        std::array<Table, 4> runs;
        std::array<Table, 4> whole;
    };

    const IndexTables& TablesOf(Level order) const;
    IndexTables MakeTables(Level order) const;
    // The items of one run of the index of order at the index's own level: its name, and how many times it comes.
    std::pair<int, std::size_t> OwnItems(Level order, int run) const;
    // The items of one run of the index of order at level, walked alone, sorted.
    std::vector<int> RunItems(Level order, Level level, int run) const;
    // The items of several runs, each run's part corrected where it meets the run before.
    std::vector<int> Merged(const ListItems& items) const;
    int Rank(int name) const { return mRanks[static_cast<std::size_t>(name)]; }

    std::shared_ptr<const Places> mPlaces;
    std::vector<int> mRanks;
    int mRankCount = 0;
    mutable std::array<std::once_flag, 4> mTablesMade;
    mutable std::array<IndexTables, 4> mTables;               // by index
    mutable std::array<std::atomic<bool>, 4> mTablesReady{};  // set once each index's tables are made
};

}  // namespace norvanta::data
