// The engine behind Find and Find next: walks one level's index from its first position on and stops at each
// next position whose name contains a text, ignoring case, skipping repeats of the name it stopped at last.
// Because the rows of a name lie together in its level's index, each stop is a different name.
//
// The finder reads the places it was made with, which must outlive it.
#pragma once

#include "data/level.h"
#include "data/places.h"

#include <optional>
#include <string>
#include <string_view>

namespace norvanta::data {

class SubstringFinder {
public:
    SubstringFinder(const Places& places, Level level) : mPlaces(&places), mLevel(level) {}

    // Goes on from the last position examined to the next whose name contains text, both lower-cased, and
    // differs, lower-cased, from the name found last (the empty name before the first stop). Returns that
    // position, or nothing once the walk has reached the end of the index, and from then on.
    std::optional<int> Next(std::string_view text);

private:
    const Places* mPlaces;
    Level mLevel;
    int mNextRun = 0;             // the next run of names of the level's index to examine
    std::string mLastFoundLower;  // the name found last, lower-cased: only that form is ever compared
    std::string mNameLower;       // reused for each name walked, so the walk does not allocate
};

}  // namespace norvanta::data
