// One search: each group of results, best first, comes from where its names lie. The names equal to the text and
// those that start with it are runs of ranks, as ranks follow the folded names; the names a later word of which
// starts with the text are a run of the word starts. Only the rest, the results that hold the words elsewhere, takes
// a look at every name, and then only for the words of two bytes or more, whose pairs of bytes spare most names the
// look; words of one byte, which most names hold, are looked for name by name as the results need them.
#include "data/place_search.h"

#include "data/text.h"

#include <algorithm>
#include <bit>
#include <map>
#include <queue>
#include <utility>

namespace norvanta::data {

namespace {

// A set of ranks, a bit each.
class RankSet {
public:
    explicit RankSet(std::size_t count = 0) : mBits((count + 63) / 64) {}

    void Add(std::uint32_t rank) { mBits[rank / 64] |= std::uint64_t{1} << (rank % 64); }
    bool Has(std::uint32_t rank) const { return (mBits[rank / 64] >> (rank % 64) & 1) != 0; }
    void Keep(const RankSet& other) {
        for (std::size_t word = 0; word < mBits.size(); ++word) mBits[word] &= other.mBits[word];
    }
    void Join(const RankSet& other) {
        for (std::size_t word = 0; word < mBits.size(); ++word) mBits[word] |= other.mBits[word];
    }
    std::size_t Count() const {
        std::size_t count = 0;
        for (std::uint64_t bits : mBits) count += static_cast<std::size_t>(std::popcount(bits));
        return count;
    }
    // Calls stop(rank) for each rank of the set, ascending, until it returns true; returns whether one did.
    template <typename Stop>
    bool Until(Stop stop) const {
        for (std::size_t word = 0; word < mBits.size(); ++word)
            for (std::uint64_t bits = mBits[word]; bits != 0; bits &= bits - 1)
                if (stop(static_cast<std::uint32_t>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits)))))
                    return true;
        return false;
    }

private:
    std::vector<std::uint64_t> mBits;
};

// The first of ranks 0 to count - 1 for which before(rank) is false, before being true for a first run of ranks and
// false for the rest; count when it holds for all.
template <typename Before>
std::uint32_t FirstNotBefore(std::size_t count, Before before) {
    std::uint32_t low = 0;
    auto high = static_cast<std::uint32_t>(count);
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        if (before(middle))
            low = middle + 1;  // it and all before it are before
        else
            high = middle;  // it and all after it are not
    }
    return low;
}

// The first position from `from` on whose value is not below value, in ascending values: by steps that double, then
// bisection, so that a walk to values close ahead costs little.
std::size_t FirstNotBelow(const std::vector<std::uint32_t>& values, std::size_t from, std::uint32_t value) {
    std::size_t step = 1;
    std::size_t end = from;
    while (end < values.size() && values[end] < value) {
        from = end + 1;
        end = from + step;
        step *= 2;
    }
    end = std::min(end, values.size());
    return static_cast<std::size_t>(std::lower_bound(values.begin() + static_cast<std::ptrdiff_t>(from),
                                                     values.begin() + static_cast<std::ptrdiff_t>(end), value) -
                                    values.begin());
}

// The words of a folded text, each once; at most 64, a bit each in a mask.
std::vector<std::string_view> WordsOf(std::string_view folded) {
    std::vector<std::string_view> words;
    for (std::size_t start = 0; start < folded.size() && words.size() < 64;) {
        const std::size_t end = std::min(folded.find(' ', start), folded.size());
        const std::string_view word = folded.substr(start, end - start);
        if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
        start = end + 1;
    }
    return words;
}

}  // namespace

class PlaceSearch::Query {
public:
    Query(const PlaceSearch& search, std::string text, std::size_t limit)
        : mSearch(search),
          mNameCount(search.mNameOfRank.size()),
          mText(std::move(text)),
          mWords(WordsOf(mText)),
          mLimit(limit),
          mWordStartRanks(mNameCount),
          mHeld(mWords.size()),
          mKnown(mWords.size()) {
        mAll = mWords.size() == 64 ? ~Mask{0} : (Mask{1} << mWords.size()) - 1;
    }

    std::vector<SearchResult> Run() {
        const std::string_view text = mText;
        mPrefixFirst = FirstNotBefore(mNameCount, [&](Rank rank) { return mSearch.Folded(rank) < text; });
        const Rank equalEnd = FirstNotBefore(mNameCount, [&](Rank rank) { return mSearch.Folded(rank) <= text; });
        mPrefixEnd =
            FirstNotBefore(mNameCount, [&](Rank rank) { return mSearch.Folded(rank).substr(0, text.size()) <= text; });
        if (!AddRun(mPrefixFirst, equalEnd) && !AddRun(equalEnd, mPrefixEnd) && !AddWordStarts()) AddTheRest();
        return std::move(mResults);
    }

private:
    using Mask = std::uint64_t;  // a bit for each word
    enum class Known : std::uint8_t { Unknown, No, Yes };

    // Adds the upper levels' names, then the places, whose own names have ranks from first to before end. Returns
    // true once the results are full.
    bool AddRun(Rank first, Rank end) {
        for (std::size_t level = 0; level < 3; ++level) {
            const std::vector<UpperName>& names = mSearch.mUpperNames[level];
            auto name = std::lower_bound(names.begin(), names.end(), first,
                                         [](const UpperName& upper, Rank rank) { return upper.rank < rank; });
            for (; name != names.end() && name->rank < end; ++name)
                if (AddUpper(level, *name)) return true;
        }
        const std::vector<Rank>& cities = mSearch.mPlaceCity;
        for (std::size_t place = FirstNotBelow(cities, 0, first); place < cities.size() && cities[place] < end; ++place)
            if (AddPlace(place)) return true;
        return false;
    }

    // The names a later word of which starts with the text, leaving out those that start with it.
    bool AddWordStarts() {
        const std::vector<WordStart>& starts = mSearch.mWordStarts;
        const std::string_view text = mText;
        const auto fromWord = [this](const WordStart& start) {
            return mSearch.Folded(start.rank).substr(start.offset);
        };
        auto start = std::partition_point(starts.begin(), starts.end(),
                                          [&](const WordStart& at) { return fromWord(at) < text; });
        for (; start != starts.end() && fromWord(*start).substr(0, text.size()) == text; ++start)
            if (!InPrefixRun(start->rank)) mWordStartRanks.Add(start->rank);
        for (std::size_t level = 0; level < 3; ++level)
            for (const UpperName& name : mSearch.mUpperNames[level])
                if (mWordStartRanks.Has(name.rank) && AddUpper(level, name)) return true;
        std::size_t place = 0;
        return mWordStartRanks.Until([&](Rank rank) {
            const std::vector<Rank>& cities = mSearch.mPlaceCity;
            for (place = FirstNotBelow(cities, place, rank); place < cities.size() && cities[place] == rank; ++place)
                if (AddPlace(place)) return true;
            return false;
        });
    }

    // The results that hold every word, their own names neither starting with the text nor a word of them: the upper
    // levels' names, then the places.
    void AddTheRest() {
        LookForLongWords();
        for (std::size_t level = 0; level < 3; ++level) {
            for (const UpperName& name : mSearch.mUpperNames[level]) {
                if (AddedEarlier(name.rank)) continue;
                Mask held = HeldBy(name.rank);
                for (std::size_t above = 0; above < level; ++above) held |= HeldBy(name.above[above]);
                if (held == mAll && AddUpper(level, name)) return;
            }
        }
        for (std::size_t place : RestOfPlaces(mLimit - mResults.size()))
            if (AddPlace(place)) return;
    }

    // The first `wanted` places of the rest, ascending. A place's path (its zone, region and province) holds some
    // words; its city must hold the others. The paths are taken in groups by the words they lack, and each group's
    // places come the cheaper way: from the group's paths, place by place, or from the cities that hold the long
    // words the group lacks, found by their sets.
    std::vector<std::size_t> RestOfPlaces(std::size_t wanted) {
        struct Lacking {
            std::vector<std::uint32_t> paths;
            std::size_t places = 0;
        };
        std::map<Mask, Lacking> groups;
        mPathHeld.resize(mSearch.mPaths.size());
        for (std::uint32_t path = 0; path < mSearch.mPaths.size(); ++path) {
            Mask held = 0;
            for (Rank rank : mSearch.mPaths[path].ranks) held |= HeldBy(rank);
            mPathHeld[path] = held;
            Lacking& group = groups[mAll & ~held];
            group.paths.push_back(path);
            group.places += mSearch.mPathPlacesStart[path + 1] - mSearch.mPathPlacesStart[path];
        }
        std::vector<std::uint32_t> walkedPaths;
        RankSet cities(mNameCount);
        for (const auto& [lacking, group] : groups) {
            if ((lacking & mLongWords) != 0) {
                RankSet holding = CitiesHolding(lacking & mLongWords);
                if (holding.Count() < group.places) {
                    cities.Join(holding);
                    continue;
                }
            }
            walkedPaths.insert(walkedPaths.end(), group.paths.begin(), group.paths.end());
        }
        std::vector<std::size_t> fromPaths = PlacesOfPaths(walkedPaths, wanted);
        std::vector<std::size_t> fromCities = PlacesOfCities(cities, wanted);
        std::vector<std::size_t> places;
        std::set_union(fromPaths.begin(), fromPaths.end(), fromCities.begin(), fromCities.end(),
                       std::back_inserter(places));
        if (places.size() > wanted) places.resize(wanted);
        return places;
    }

    // The first `wanted` places of the rest on the paths given, ascending: the paths' own runs of places merged.
    std::vector<std::size_t> PlacesOfPaths(const std::vector<std::uint32_t>& paths, std::size_t wanted) {
        using Run = std::pair<std::uint32_t, std::uint32_t>;  // the next place's position among the path places, end
        const auto later = [this](const Run& a, const Run& b) {
            return mSearch.mPathPlaces[a.first] > mSearch.mPathPlaces[b.first];
        };
        std::priority_queue<Run, std::vector<Run>, decltype(later)> runs(later);
        for (std::uint32_t path : paths)
            if (mSearch.mPathPlacesStart[path] < mSearch.mPathPlacesStart[path + 1])
                runs.push({mSearch.mPathPlacesStart[path], mSearch.mPathPlacesStart[path + 1]});
        std::vector<std::size_t> places;
        while (!runs.empty() && places.size() < wanted) {
            auto [next, end] = runs.top();
            runs.pop();
            const std::uint32_t place = mSearch.mPathPlaces[next];
            if (IsRestPlace(place)) places.push_back(place);
            if (++next < end) runs.push({next, end});
        }
        return places;
    }

    // The first `wanted` places of the rest whose cities are in the set, ascending.
    std::vector<std::size_t> PlacesOfCities(const RankSet& cities, std::size_t wanted) {
        std::vector<std::size_t> places;
        if (wanted == 0) return places;
        const std::vector<Rank>& cityOf = mSearch.mPlaceCity;
        std::size_t place = 0;
        cities.Until([&](Rank rank) {
            for (place = FirstNotBelow(cityOf, place, rank); place < cityOf.size() && cityOf[place] == rank; ++place)
                if (IsRestPlace(place)) places.push_back(place);
            return places.size() >= wanted;
        });
        if (places.size() > wanted) places.resize(wanted);
        return places;
    }

    bool IsRestPlace(std::size_t place) {
        const Rank city = mSearch.mPlaceCity[place];
        return !AddedEarlier(city) && (HeldBy(city) | mPathHeld[mSearch.mPlacePath[place]]) == mAll;
    }

    // The names that hold every word of the mask, all long words.
    RankSet CitiesHolding(Mask words) const {
        RankSet holding = mHeld[static_cast<std::size_t>(std::countr_zero(words))];
        for (std::size_t word = 0; word < mWords.size(); ++word)
            if ((words >> word & 1) != 0) holding.Keep(mHeld[word]);
        return holding;
    }

    // Each word of two bytes or more is looked for in every name, once: those are the rarer words, and their pairs
    // of bytes spare most names the look.
    void LookForLongWords() {
        for (std::size_t word = 0; word < mWords.size(); ++word) {
            if (mWords[word].size() < 2) continue;
            mLongWords |= Mask{1} << word;
            const std::uint64_t pairs = PairsOf(mWords[word]);
            RankSet& held = mHeld[word];
            held = RankSet(mNameCount);
            for (Rank rank = 0; rank < mNameCount; ++rank)
                if ((mSearch.mPairs[rank] & pairs) == pairs &&
                    mSearch.Folded(rank).find(mWords[word]) != std::string_view::npos)
                    held.Add(rank);
        }
    }

    // The words the name holds: the long ones from their sets, the others looked for once each.
    Mask HeldBy(Rank rank) {
        Mask held = 0;
        for (std::size_t word = 0; word < mWords.size(); ++word) {
            if ((mLongWords >> word & 1) != 0) {
                if (mHeld[word].Has(rank)) held |= Mask{1} << word;
                continue;
            }
            std::vector<Known>& known = mKnown[word];
            if (known.empty()) known.resize(mNameCount, Known::Unknown);
            if (known[rank] == Known::Unknown)
                known[rank] =
                    mSearch.Folded(rank).find(mWords[word]) != std::string_view::npos ? Known::Yes : Known::No;
            if (known[rank] == Known::Yes) held |= Mask{1} << word;
        }
        return held;
    }

    bool InPrefixRun(Rank rank) const { return rank >= mPrefixFirst && rank < mPrefixEnd; }
    bool AddedEarlier(Rank rank) const { return InPrefixRun(rank) || mWordStartRanks.Has(rank); }

    bool AddUpper(std::size_t level, const UpperName& name) {
        SearchResult result{kLevels[level], {-1, -1, -1, -1}};
        for (std::size_t above = 0; above < level; ++above) result.names[above] = mSearch.Name(name.above[above]);
        result.names[level] = mSearch.Name(name.rank);
        mResults.push_back(result);
        return mResults.size() >= mLimit;
    }

    bool AddPlace(std::size_t place) {
        const Path& path = mSearch.mPaths[mSearch.mPlacePath[place]];
        mResults.push_back({Level::City,
                            {mSearch.Name(path.ranks[0]), mSearch.Name(path.ranks[1]), mSearch.Name(path.ranks[2]),
                             mSearch.Name(mSearch.mPlaceCity[place])}});
        return mResults.size() >= mLimit;
    }

    const PlaceSearch& mSearch;
    const std::size_t mNameCount;
    const std::string mText;  // folded
    const std::vector<std::string_view> mWords;
    const std::size_t mLimit;
    Mask mAll = 0;
    Rank mPrefixFirst = 0;  // the names that start with the text: from here
    Rank mPrefixEnd = 0;    // to before here
    RankSet mWordStartRanks;
    Mask mLongWords = 0;
    std::vector<RankSet> mHeld;              // for each long word, the names that hold it
    std::vector<std::vector<Known>> mKnown;  // for each other word, whether each name holds it
    std::vector<Mask> mPathHeld;             // for each path, the words its names hold
    std::vector<SearchResult> mResults;
};

std::vector<SearchResult> PlaceSearch::Find(std::string_view text, std::size_t limit) const {
    std::string folded = Fold(text);
    if (folded.empty() || limit == 0) return {};
    return Query(*this, std::move(folded), limit).Run();
}

}  // namespace norvanta::data
