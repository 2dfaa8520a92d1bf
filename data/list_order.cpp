#include "data/list_order.h"

#include "data/sorting.h"

#include <algorithm>
#include <stdexcept>

namespace norvanta::data {

namespace {

// items stably sorted by keyOf(item), each key below keyCount. A counting sort costs a count for every key, so a
// few items among many keys, as most runs hold, are sorted by comparing their keys instead.
template <typename Item, typename KeyOf>
std::vector<Item> StablySorted(std::vector<Item> items, KeyOf keyOf, int keyCount) {
    if (items.size() * 4 >= static_cast<std::size_t>(keyCount)) return CountingSort(items, keyOf, keyCount);
    std::stable_sort(items.begin(), items.end(),
                     [&keyOf](const Item& a, const Item& b) { return keyOf(a) < keyOf(b); });
    return items;
}

}  // namespace

int SortedItems::NameNumber(int k) const {
    if (k < 0 || static_cast<std::size_t>(k) >= mSize) throw std::out_of_range("no such item of the list");
    return (*mTable)[mStart + static_cast<std::size_t>(k)];
}

ListOrder::ListOrder(std::shared_ptr<const Places> places, std::vector<int> ranks)
    : mPlaces(std::move(places)), mRanks(std::move(ranks)) {
    if (mRanks.size() != static_cast<std::size_t>(mPlaces->NameCount()))
        throw std::invalid_argument("a list order needs one rank for each name");
    for (int rank : mRanks) mRankCount = std::max(mRankCount, rank + 1);
}

void ListOrder::Prepare(Level order) const {
    for (std::size_t level = Ordinal(order); level < kLevels.size(); ++level) {
        RunsTable(order, kLevels[level]);
        if (order == Level::Zone) WholeZoneIndexTable(kLevels[level]);
    }
}

// Each item goes with its run; two counting sorts order them by rank, then by run, each keeping the order the
// one before left: by run, by rank within a run, and as added within a rank.
const ListOrder::Table& ListOrder::RunsTable(Level order, Level level) const {
    Table& table = mRunsTables[Ordinal(order)][Ordinal(level)];
    std::call_once(mRunsTablesMade[Ordinal(order)][Ordinal(level)], [&] {
        struct Item {
            int name;
            int run;
        };
        const int runCount = mPlaces->Runs(order).Count();
        std::vector<Item> items;
        for (int run = 0; run < runCount; ++run)
            ListItems{mPlaces, order, level, run, run + 1}.ForEach([&items, run](int name) {
                items.push_back({name, run});
            });
        items = StablySorted(
            StablySorted(
                std::move(items), [this](const Item& item) { return Rank(item.name); }, mRankCount),
            [](const Item& item) { return item.run; }, runCount);
        auto names = std::make_shared<std::vector<int>>();
        names->reserve(items.size());
        table.runStarts.assign(static_cast<std::size_t>(runCount) + 1, 0);
        for (const Item& item : items) {
            names->push_back(item.name);
            ++table.runStarts[static_cast<std::size_t>(item.run) + 1];
        }
        for (std::size_t run = 1; run < table.runStarts.size(); ++run) table.runStarts[run] += table.runStarts[run - 1];
        table.items = std::move(names);
    });
    return table;
}

const ListOrder::Table& ListOrder::WholeZoneIndexTable(Level level) const {
    Table& table = mWholeTables[Ordinal(level)];
    std::call_once(mWholeTablesMade[Ordinal(level)], [&] {
        std::vector<int> names;
        ListItems::AllOf(mPlaces, level).ForEach([&names](int name) { names.push_back(name); });
        table.items = std::make_shared<std::vector<int>>(StablySorted(
            std::move(names), [this](int name) { return Rank(name); }, mRankCount));
        table.runStarts = {0, table.items->size()};
    });
    return table;
}

SortedItems ListOrder::Sorted(const ListItems& items) const {
    if (items.places != mPlaces) throw std::invalid_argument("a list order orders the names of its own places only");
    items.Positions();  // throws for runs that are not the index's
    const int runs = items.endRun - items.firstRun;
    if (runs == 0) return {};
    if (runs == 1) {
        const Table& table = RunsTable(items.order, items.level);
        const std::size_t start = table.runStarts[static_cast<std::size_t>(items.firstRun)];
        return {mPlaces, table.items, start, table.runStarts[static_cast<std::size_t>(items.endRun)] - start};
    }
    if (items.order == Level::Zone && items.firstRun == 0 && items.endRun == mPlaces->Runs(Level::Zone).Count()) {
        const Table& table = WholeZoneIndexTable(items.level);
        return {mPlaces, table.items, 0, table.items->size()};
    }
    auto merged = std::make_shared<const std::vector<int>>(Merged(items));
    return {mPlaces, merged, 0, merged->size()};
}

// Within a run, items of one rank come in the order they were added, so the item at the run's first position is
// the first of its rank. Walked on from the run before, that position gives an item when its name differs from
// the name before it, alone it gives one when the name is not empty: where the two differ, that one item is taken
// out or put in. The parts, in the order of their runs, then merge by rank, ties keeping that order.
std::vector<int> ListOrder::Merged(const ListItems& items) const {
    const Table& table = RunsTable(items.order, items.level);
    const NameRuns& runs = mPlaces->Runs(items.order);
    const LevelIndex& index = mPlaces->Index(items.order);
    const auto nameAt = [&](int position) { return mPlaces->NameNumber(index.RowAt(position), items.level); };
    const auto byRank = [this](int a, int b) { return Rank(a) < Rank(b); };
    std::vector<int> merged;
    for (int run = items.firstRun; run < items.endRun; ++run) {
        const auto first =
            table.items->begin() + static_cast<std::ptrdiff_t>(table.runStarts[static_cast<std::size_t>(run)]);
        const auto end =
            table.items->begin() + static_cast<std::ptrdiff_t>(table.runStarts[static_cast<std::size_t>(run) + 1]);
        const std::size_t partStart = merged.size();
        merged.insert(merged.end(), first, end);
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
