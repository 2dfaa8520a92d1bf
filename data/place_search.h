// Search as you type: the places, and the names of the upper levels, whose names hold every word of a text, best
// first. Texts and names are compared folded (Fold: case and accents ignored), each word as a substring.
//
// Built once from a place model and only read afterwards, from any thread. Its results name the model's names by
// their numbers (Places::DistinctName), so it keeps nothing of the model's but those numbers.
#pragma once

#include "data/level.h"
#include "data/places.h"
#include "data/trigram_index.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace norvanta::data {

// One result. A place (level City): the four names of a row; rows with the same four names are one result, as
// nothing tells them apart. An upper level's name (level Zone, Region or Province): that name, and above it the
// names a pick of it writes, those of its first row in its level's index. Each name of a level is one result,
// however many rows and upper names it has.
struct SearchResult {
    Level level;
    std::array<int, 4> names;  // zone to city, as the model's name numbers; -1 below the level
    int Own() const { return names[Ordinal(level)]; }
    bool operator==(const SearchResult&) const = default;
};

class PlaceSearch {
public:
    explicit PlaceSearch(const Places& places);

    // The first `limit` results whose names (the names the result is written with: its own and those above it) hold
    // each word of text, a word in one name or another. Best first: those whose own name equals the whole text
    // folded, then those whose own name starts with it, then those where a word of their own name starts with it,
    // then the rest; within each of these, the upper levels' names (zones, regions, provinces) before the places,
    // then in the order of the lists (the names ascending folded, then lower-cased, then by code unit; a place by its
    // city, then its province, region and zone). An empty upper-level name is never a result.
    // Nothing for a text without a word (empty, or white space only).
    std::vector<SearchResult> Find(std::string_view text, std::size_t limit) const;

private:
    class Query;
    using Rank = std::uint32_t;  // a name's place in the order of the lists: names are known by their ranks here

    std::string_view Folded(Rank rank) const {
        const Rank number = mNameOfRank[rank];
        return std::string_view(mFolded).substr(mFoldedStart[number], mFoldedStart[number + 1] - mFoldedStart[number]);
    }
    int Name(Rank rank) const { return static_cast<int>(mNameOfRank[rank]); }

    // An upper level's name, with the names above it that a pick of it writes, all three as numbers in mUppers.
    struct UpperName {
        Rank rank;
        std::uint32_t upper;
        std::array<std::uint32_t, 2> above;  // zone, region: those above the level
    };
    // A place's zone, region and province, as numbers in mUppers.
    struct Path {
        std::array<std::uint32_t, 3> uppers;
    };
    // Where a word starts inside a name, after its first: the folded name from there on.
    struct WordStart {
        Rank rank;
        std::uint32_t offset;
    };

    std::vector<Rank> mNameOfRank;            // a rank's name number in the model
    std::string mFolded;                      // every name folded, by number, one after the other
    std::vector<std::uint32_t> mFoldedStart;  // where each number's folded name starts; one more for the end
    TrigramIndex mPieces;                     // of the folded names, by rank
    // The ranks of the names of the upper levels, ascending: a search looks at these few names apart from the rest.
    std::vector<Rank> mUppers;
    std::array<std::vector<UpperName>, 3> mUpperNames;  // zones, regions, provinces; each ascending by rank
    std::vector<Path> mPaths;                           // ascending by province, region, zone
    // The places, ascending by city, then path: each one's city rank and path. A place is known by its position here.
    std::vector<Rank> mPlaceCity;
    std::vector<std::uint32_t> mPlacePath;
    // Each path's places, ascending, one path after the other; where each path's start, and one more for the end.
    std::vector<std::uint32_t> mPathPlaces;
    std::vector<std::uint32_t> mPathPlacesStart;
    std::vector<WordStart> mWordStarts;  // ascending by the folded text from the word on
};

}  // namespace norvanta::data
