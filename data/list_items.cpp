#include "data/list_items.h"

#include <stdexcept>

namespace norvanta::data {

ListItems ListItems::AllOf(std::shared_ptr<const Places> places, Level level) {
    const int runs = places->Runs(Level::Zone).Count();
    return ListItems{std::move(places), Level::Zone, level, 0, runs};
}

std::pair<int, int> ListItems::Positions() const {
    const NameRuns& runs = places->Runs(order);
    if (Ordinal(level) < Ordinal(order) || firstRun < 0 || firstRun > endRun || endRun > runs.Count())
        throw std::out_of_range("a list's items are no runs of names of their index");
    if (firstRun == endRun) return {0, 0};
    return {runs.Start(firstRun), runs.End(endRun - 1)};
}

}  // namespace norvanta::data
