// What the window fills a list with: the names of one level at the positions of some runs of names of a level's
// index, in that index's order. Every position gives its city; a zone, region or province name is given where it
// differs from the name at the position before, and at the first position unless it is the empty name, so it
// comes once per run of positions that share it. That is the order the window adds them in; a list shows them
// sorted.
//
// A small value: it shares the places whose names it lists.
#pragma once

#include "data/level.h"
#include "data/places.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace norvanta::data {

struct ListItems {
    std::shared_ptr<const Places> places;  // none: no items
    Level order = Level::Zone;             // whose index is walked
    Level level = Level::Zone;             // whose names are listed: order's own or one below it
    int firstRun = 0;                      // runs of the index of order
    int endRun = 0;                        // one past the last run, or kEveryRun

    // endRun of items that go on to the index's last run, however many runs it has.
    static constexpr int kEveryRun = std::numeric_limits<int>::max();

    // Every name of the level, as a walk of the whole zone index gives it. Making them needs no index: the zone
    // index is made, or waited for, only when their number or their names are first asked for.
    static ListItems AllOf(std::shared_ptr<const Places> places, Level level);

    // One past the last run: endRun, or the count of the index's runs for kEveryRun.
    int EndRun() const;

    // The positions walked, from the first to one past the last. Throws std::out_of_range when the runs are not
    // runs of the index, or when level lies above order.
    std::pair<int, int> Positions() const;

    // The name numbered name, as the places keep it.
    std::string_view Name(int name) const { return places->DistinctName(name); }

    // Calls add(name) with each item's name number, in the order they are added.
    template <typename Add>
    void ForEach(Add add) const;
};

// Whether name, met at a position of a walk, is an item of the level's list: always for the city; otherwise when
// it differs from the name met before it, or, met first (nothing before it), when it is not the empty name.
inline bool IsItem(const Places& places, Level level, int name, std::optional<int> before) {
    if (level == Level::City) return true;
    return before ? name != *before : !places.DistinctName(name).empty();
}

template <typename Add>
void ListItems::ForEach(Add add) const {
    if (!places) return;
    const auto [first, end] = Positions();
    const LevelIndex& index = places->Index(order);
    std::optional<int> before;
    for (int position = first; position < end; ++position) {
        const int name = places->NameNumber(index.RowAt(position), level);
        if (IsItem(*places, level, name, before)) add(name);
        before = name;
    }
}

}  // namespace norvanta::data
