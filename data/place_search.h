// Search as you type: the places, and the names of the upper levels, whose names hold every word of a text, best
// first. Texts and names are compared folded (Fold: case and accents ignored), each word as a substring.
//
// Built once from a place model and only read afterwards, from any thread. Its results name the model's names by
// their numbers (Places::DistinctName); it reads the model's names, so it lives no longer than the model (which
// owns it).
#pragma once

#include "data/level.h"
#include "data/name_list.h"
#include "data/places.h"
#include "data/rank_set.h"
#include "data/text.h"
#include "data/trigram_index.h"
#include "data/typo_walk.h"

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

    // Where the words of text are in a result's names, to show why it was found: for each level from the zone to the
    // result's own, the parts of that name, in its bytes, ascending and apart. A word is shown in each name that holds
    // it with the fewest typos: as it is, at the start of a word of the name if it is there, or else where it first
    // is; with typos, the beginning of a word of the name near it, the longest of those with the fewest.
    std::array<std::vector<TextSpan>, 4> MatchedParts(std::string_view text, const SearchResult& result) const;

private:
    class Query;
    using Rank = std::uint32_t;  // a name's place in the order of the lists: names are known by their ranks here

    // A name folded. Most names fold to their bytes with A-Z lowered: these are lowered from the model's names into
    // buffer, and only the others are kept folded, which at 1,000,000 places keeps 1.5 MB instead of 15. The view is
    // valid until buffer changes.
    std::string_view Folded(Rank rank, std::string& buffer) const { return FoldedName(mNameOfRank[rank], buffer); }
    std::string_view FoldedName(std::uint32_t number, std::string& buffer) const;
    // A name folded as it is kept, with nothing copied: its folded bytes, or its own bytes when they fold by
    // lowering A-Z alone.
    struct FoldedBytes {
        std::string_view bytes;
        bool toLower;
        std::size_t size() const { return bytes.size(); }
        char operator[](std::size_t at) const { return toLower ? LowerAscii(bytes[at]) : bytes[at]; }
    };
    FoldedBytes FoldedAsKept(std::uint32_t number) const;
    int Name(Rank rank) const { return static_cast<int>(mNameOfRank[rank]); }

    // The names near a folded text (typos.h), by rank: for d from 1 to the most asked for, atStart[d - 1] holds those
    // that begin with a text at most d typos from it, and atWord[d - 1] those where a later word does.
    struct NearNames {
        std::vector<RankSet> atStart;
        std::vector<RankSet> atWord;
        bool Has(Rank rank, int typos) const { return atStart[typos - 1].Has(rank) || atWord[typos - 1].Has(rank); }
    };
    NearNames Near(std::u32string_view text, int most) const;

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

    NameList::View mNames;          // the model's names, by number
    std::vector<Rank> mNameOfRank;  // a rank's name number in the model
    // The names that fold otherwise than by lowering A-Z: a set of their numbers, which also counts them, and their
    // folded texts in the order of their numbers, found by that count.
    RankSet mFoldedApart;
    NameList mFoldedApartTexts;
    TrigramIndex mPieces;  // of the folded names, by rank
    // The ranks of the names of the upper levels, ascending: a search looks at these few names apart from the rest.
    std::vector<Rank> mUppers;
    std::array<std::vector<UpperName>, 3> mUpperNames;  // zones, regions, provinces; each ascending by rank
    std::vector<Path> mPaths;                           // ascending by province, region, zone
    // The places, ascending by city, then path: each one's city rank and path number as one number, the rank above.
    // A place is known by its position here. (Kept as they were sorted: copying them into a list of cities and one
    // of paths took 4 MB more at once at 1,000,000 places.)
    std::vector<std::uint64_t> mPlaces;
    Rank PlaceCity(std::size_t place) const { return static_cast<Rank>(mPlaces[place] >> 32); }
    std::uint32_t PlacePath(std::size_t place) const { return static_cast<std::uint32_t>(mPlaces[place]); }
    // The smallest number a place of the city may have.
    static std::uint64_t FirstOfCity(Rank city) { return std::uint64_t{city} << 32; }
    // Each path's places, ascending, one path after the other; where each path's start, and one more for the end.
    std::vector<std::uint32_t> mPathPlaces;
    std::vector<std::uint32_t> mPathPlacesStart;
    std::vector<WordStart> mWordStarts;  // ascending by the folded text from the word on
    // The folded text from a word start on, as it is kept.
    FoldedBytes FromWord(const WordStart& start) const {
        const FoldedBytes name = FoldedAsKept(mNameOfRank[start.rank]);
        return {name.bytes.substr(start.offset), name.toLower};
    }
    // The first bytes of the folded names, by rank, and of the texts from the word starts: the first levels of the
    // walks that look for the names near a text with typos, read from 1.6 MB here rather than from the names.
    TextHeads mNameHeads;
    TextHeads mWordStartHeads;
};

}  // namespace norvanta::data
