/*
 * Finds runs by binary search: RunAt over the ascending starts, RunOf over the ascending name
 * numbers.
 */
#include "data/name_runs.h"

#include <algorithm>
#include <stdexcept>

namespace norvanta::data {

NameRuns::NameRuns(std::vector<int> starts, std::vector<int> names)
    : mStarts(std::move(starts)), mNames(std::move(names)) {}

int NameRuns::RunAt(int position) const {
    if (mNames.empty() || position < mStarts.front() || position >= mStarts.back())
        throw std::out_of_range("no run holds the position");
    // The first start past the position ends its run: with starts {0, 3, 7}, position 3 finds 7 at
    // index 2, so run 1.
    return static_cast<int>(std::upper_bound(mStarts.begin(), mStarts.end(), position) - mStarts.begin()) - 1;
}

std::optional<int> NameRuns::RunOf(int name) const {
    const auto found = std::lower_bound(mNames.begin(), mNames.end(), name);
    if (found == mNames.end() || *found != name) return std::nullopt;
    return static_cast<int>(found - mNames.begin());
}

}  // namespace norvanta::data
