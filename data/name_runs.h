// The runs of names along one level's own index: there the rows of one name lie together and the names ascend by
// code unit, so each name of the level has one run of positions, and the runs come in the order of the names.
// Run numbers count from 0; a run number outside 0..Count() - 1 is a programming error and throws
// std::out_of_range.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace norvanta::data {

class NameRuns {
public:
    NameRuns() = default;  // no runs
    // starts: each run's first position, then one past the last position of the index; names: each run's name,
    // as its number among the places' distinct names (ascending).
    NameRuns(std::vector<int> starts, std::vector<int> names);

    int Count() const { return static_cast<int>(mNames.size()); }
    int Start(int run) const { return mStarts.at(Checked(run)); }
    // One past the run's last position.
    int End(int run) const { return mStarts.at(Checked(run) + 1); }
    int NameNumber(int run) const { return mNames.at(Checked(run)); }
    // The run that holds the position; throws std::out_of_range for a position outside every run.
    int RunAt(int position) const;
    // The run of the name numbered name; nothing when the level has no such name.
    std::optional<int> RunOf(int name) const;

private:
    static std::size_t Checked(int run) { return run < 0 ? SIZE_MAX : static_cast<std::size_t>(run); }

    std::vector<int> mStarts;
    std::vector<int> mNames;
};

}  // namespace norvanta::data
