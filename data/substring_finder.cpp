#include "data/substring_finder.h"

#include "data/text.h"

namespace norvanta::data {

// Names that differ only in case and lie next to each other are one stop; the same name met again after another
// matching name is a new stop, since only the last one is remembered. The rows of a name are one run of the index,
// so the walk goes from run to run: a Find costs one look at each name it passes, whatever the rows that hold it.
std::optional<int> SubstringFinder::Next(std::string_view text) {
    const NameRuns& runs = mPlaces->Runs(mLevel);
    if (mNextRun == runs.Count()) return std::nullopt;
    const std::string wanted = ToLower(text);
    while (mNextRun != runs.Count()) {
        const int run = mNextRun++;
        ToLowerInto(mPlaces->DistinctName(runs.NameNumber(run)), mNameLower);
        if (mNameLower.find(wanted) != std::string::npos && mNameLower != mLastFoundLower) {
            mLastFoundLower = mNameLower;
            return runs.Start(run);
        }
    }
    return std::nullopt;
}

}  // namespace norvanta::data
