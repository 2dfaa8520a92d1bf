#include "data/list_order.h"

#include "data/sorting.h"

#include <algorithm>
#include <stdexcept>

namespace norvanta::data {

namespace {

// items stably sorted by keyOf(item), each key below keyCount. A counting sort costs a count for every key, so a
// few items among many keys (the zones among all the names) are sorted by comparing their keys instead.
template <typename Item, typename KeyOf>
std::vector<Item> StablySorted(std::vector<Item> items, KeyOf keyOf, int keyCount) {
    if (items.size() * 4 >= static_cast<std::size_t>(keyCount))
        return CountingSort(items, keyOf, static_cast<std::size_t>(keyCount));
    std::stable_sort(items.begin(), items.end(),
                     [&keyOf](const Item& a, const Item& b) { return keyOf(a) < keyOf(b); });
    return items;
}

}  // namespace

int SortedItems::NameNumber(int k) const {
    if (k < 0 || static_cast<std::size_t>(k) >= mSize) throw std::out_of_range("no such item of the list");
    return mTable ? (*mTable)[mStart + static_cast<std::size_t>(k)] : mName;
}

ListOrder::ListOrder(std::shared_ptr<const Places> places, std::vector<int> ranks)
    : mPlaces(std::move(places)), mRanks(std::move(ranks)) {
    if (mRanks.size() != static_cast<std::size_t>(mPlaces->NameCount()))
        throw std::invalid_argument("a list order needs one rank for each name");
    for (int rank : mRanks) mRankCount = std::max(mRankCount, rank + 1);
}

void ListOrder::Prepare(Level order) const { TablesOf(order); }

bool ListOrder::Ready(Level order) const {
    return mTablesReady[Ordinal(order)].load(std::memory_order_acquire) && mPlaces->IndexReady(order);
}

const ListOrder::IndexTables& ListOrder::TablesOf(Level order) const {
    const std::size_t at = Ordinal(order);
    std::call_once(mTablesMade[at], [this, order, at] {
        mTables[at] = MakeTables(order);
        mTablesReady[at].store(true, std::memory_order_release);
    });
    return mTables[at];
}

// For each level, the positions of the tabled runs that give an item, walking each run alone, are sorted by rank,
// then by run: each sort keeps the order the one before left, so items are by run, by rank within a run, and as
// added within a rank. Walking the whole zone index gives the same items but where a run begins; for the city, whose
// every position gives an item, exactly the same, so that where every run is tabled its whole table is the sort by
// rank alone.
ListOrder::IndexTables ListOrder::MakeTables(Level order) const {
    IndexTables tables;
    const NameRuns& runs = mPlaces->Runs(order);  // found here too, for the fills that need no table
    const std::size_t own = Ordinal(order);
    const std::size_t firstLevel = order == Level::Zone ? own : own + 1;
    int tabled = 0;
    for (int run = 0; run < runs.Count(); ++run) tabled += Tabled(runs, run) ? 1 : 0;
    const bool anyTabled = tabled > 0;
    if (firstLevel == kLevels.size() || (order != Level::Zone && !anyTabled)) return tables;
    const LevelIndex& index = mPlaces->Index(order);
    const auto size = static_cast<std::size_t>(index.Size());
    std::vector<int> runOf(size);
    for (int run = 0; run < runs.Count(); ++run)
        std::fill(runOf.begin() + runs.Start(run), runOf.begin() + runs.End(run), run);
    const auto namesOf = [](const std::vector<int>& positions, const std::vector<int>& names) {
        auto items = std::make_shared<std::vector<int>>();
        items->reserve(positions.size());
        for (int position : positions) items->push_back(names[static_cast<std::size_t>(position)]);
        return items;
    };
    // Each level's name at each position, read in one walk of the index, as a row's names lie together.
    std::array<std::vector<int>, 4> namesOfLevel;
    for (std::size_t level = firstLevel; level < kLevels.size(); ++level) namesOfLevel[level].resize(size);
    for (std::size_t position = 0; position < size; ++position) {
        const int row = index.RowAt(static_cast<int>(position));
        for (std::size_t level = firstLevel; level < kLevels.size(); ++level)
            namesOfLevel[level][position] = mPlaces->NameNumber(row, kLevels[level]);
    }
    for (std::size_t level = firstLevel; level < kLevels.size(); ++level) {
        const std::vector<int> names = std::move(namesOfLevel[level]);
        const auto rankAt = [&](int position) { return Rank(names[static_cast<std::size_t>(position)]); };
        const auto itemPositions = [&](bool eachRunAlone) {
            std::vector<int> positions;
            for (std::size_t position = 0; position < size; ++position) {
                if (eachRunAlone && !Tabled(runs, runOf[position])) continue;
                const bool first = position == 0 || (eachRunAlone && runOf[position] != runOf[position - 1]);
                const std::optional<int> before = first ? std::nullopt : std::optional(names[position - 1]);
                if (IsItem(*mPlaces, kLevels[level], names[position], before))
                    positions.push_back(static_cast<int>(position));
            }
            return positions;
        };
        std::vector<int> byRank;
        if (level != own) {
            byRank = StablySorted(itemPositions(true), rankAt, mRankCount);
            const std::vector<int> byRun = StablySorted(
                byRank, [&](int position) { return runOf[static_cast<std::size_t>(position)]; }, runs.Count());
            Table& table = tables.runs[level];
            table.items = namesOf(byRun, names);
            table.runStarts.assign(static_cast<std::size_t>(runs.Count()) + 1, 0);
            for (int position : byRun)
                ++table.runStarts[static_cast<std::size_t>(runOf[static_cast<std::size_t>(position)]) + 1];
            for (std::size_t run = 1; run < table.runStarts.size(); ++run)
                table.runStarts[run] += table.runStarts[run - 1];
        }
        if (order != Level::Zone) continue;
        const bool everyRunTabled = tabled == runs.Count();
        const std::vector<int> whole = kLevels[level] == Level::City && everyRunTabled
                                           ? byRank
                                           : StablySorted(itemPositions(false), rankAt, mRankCount);
        tables.whole[level] = {namesOf(whole, names), {0, static_cast<std::uint32_t>(whole.size())}};
    }
    return tables;
}

std::pair<int, std::size_t> ListOrder::OwnItems(Level order, int run) const {
    const NameRuns& runs = mPlaces->Runs(order);
    const int name = runs.NameNumber(run);
    if (order == Level::City) return {name, static_cast<std::size_t>(runs.End(run) - runs.Start(run))};
    return {name, IsItem(*mPlaces, order, name, std::nullopt) ? 1 : 0};
}

std::vector<int> ListOrder::RunItems(Level order, Level level, int run) const {
    const NameRuns& runs = mPlaces->Runs(order);
    std::vector<int> items;
    if (level == order) {
        const auto [name, count] = OwnItems(order, run);
        items.assign(count, name);
    } else if (Tabled(runs, run)) {
        const Table& table = TablesOf(order).runs[Ordinal(level)];
        items.assign(table.items->begin() + table.runStarts[static_cast<std::size_t>(run)],
                     table.items->begin() + table.runStarts[static_cast<std::size_t>(run) + 1]);
    } else {
        ListItems{mPlaces, order, level, run, run + 1}.ForEach([&items](int name) { items.push_back(name); });
        std::stable_sort(items.begin(), items.end(), [this](int a, int b) { return Rank(a) < Rank(b); });
    }
    return items;
}

SortedItems ListOrder::Sorted(const ListItems& items) const {
    if (items.places != mPlaces) throw std::invalid_argument("a list order orders the names of its own places only");
    items.Positions();  // throws for runs that are not the index's
    const int endRun = items.EndRun();
    const int runs = endRun - items.firstRun;
    if (runs == 0) return {};
    if (items.order == Level::Zone && items.firstRun == 0 && endRun == mPlaces->Runs(Level::Zone).Count()) {
        const Table& table = TablesOf(Level::Zone).whole[Ordinal(items.level)];
        return {mPlaces, table.items, 0, table.items->size()};
    }
    if (runs == 1 && items.level != items.order && Tabled(mPlaces->Runs(items.order), items.firstRun)) {
        const Table& table = TablesOf(items.order).runs[Ordinal(items.level)];
        const std::size_t start = table.runStarts[static_cast<std::size_t>(items.firstRun)];
        return {mPlaces, table.items, start, table.runStarts[static_cast<std::size_t>(endRun)] - start};
    }
    if (runs == 1 && items.level == items.order) {
        const auto [name, count] = OwnItems(items.order, items.firstRun);
        return {mPlaces, name, count};
    }
    auto merged = std::make_shared<const std::vector<int>>(Merged(items));
    return {mPlaces, merged, 0, merged->size()};
}

// Within a run, items of one rank come in the order they were added, so the item at the run's first position is
// the first of its rank. Walked on from the run before, that position gives an item when its name differs from
// the name before it, alone it gives one when the name is not empty: where the two differ, that one item is taken
// out or put in. The parts, in the order of their runs, then merge by rank, ties keeping that order.
std::vector<int> ListOrder::Merged(const ListItems& items) const {
    const NameRuns& runs = mPlaces->Runs(items.order);
    const LevelIndex& index = mPlaces->Index(items.order);
    const auto nameAt = [&](int position) { return mPlaces->NameNumber(index.RowAt(position), items.level); };
    const auto byRank = [this](int a, int b) { return Rank(a) < Rank(b); };
    std::vector<int> merged;
    const int endRun = items.EndRun();
    for (int run = items.firstRun; run < endRun; ++run) {
        const std::size_t partStart = merged.size();
        const std::vector<int> part = RunItems(items.order, items.level, run);
        merged.insert(merged.end(), part.begin(), part.end());
        if (run == items.firstRun) continue;
        const int name = nameAt(runs.Start(run));
        const bool alone = IsItem(*mPlaces, items.level, name, std::nullopt);
        const bool walkedOn = IsItem(*mPlaces, items.level, name, nameAt(runs.Start(run) - 1));
        if (alone == walkedOn) continue;
        const auto at =
            std::lower_bound(merged.begin() + static_cast<std::ptrdiff_t>(partStart), merged.end(), name, byRank);
        if (alone)
            merged.erase(at);
        else
            merged.insert(at, name);
    }
    std::stable_sort(merged.begin(), merged.end(), byRank);
    return merged;
}

}  // namespace norvanta::data
