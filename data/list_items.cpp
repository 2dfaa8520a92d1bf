/*
 * Resolves a ListItems value's runs into positions of its index, with EndRun turning kEveryRun
 * into the index's run count.
 */
#include "data/list_items.h"

#include <stdexcept>

namespace norvanta::data {

ListItems ListItems::AllOf(std::shared_ptr<const Places> places, Level level) {
    return ListItems{std::move(places), Level::Zone, level, 0, kEveryRun};
}

int ListItems::EndRun() const { return endRun == kEveryRun ? places->Runs(order).Count() : endRun; }

std::pair<int, int> ListItems::Positions() const {
    const NameRuns& runs = places->Runs(order);
    const int end = EndRun();
    if (Ordinal(level) < Ordinal(order) || firstRun < 0 || firstRun > end || end > runs.Count())
        throw std::out_of_range("a list's items are no runs of names of their index");
    // An empty run range gives no positions without asking the runs for any start.
    if (firstRun == end) return {0, 0};
    return {runs.Start(firstRun), runs.End(end - 1)};
}

}  // namespace norvanta::data
