// One search: each group of results, best first, comes from where its names lie. The names equal to the text and
// those that start with it are runs of ranks, as ranks follow the folded names; the names a later word of which
// starts with the text are a run of the word starts. The rest, the results that hold the words elsewhere, come from
// the names that hold a leading word, which the trigram index finds, and from the places of the paths (zone, region,
// province) that hold it; only words that many names hold are looked for name by name as the results need them,
// and they fill the results after few looks.
#include "data/place_search.h"

#include "data/rank_set.h"
#include "data/text.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <queue>
#include <utility>

namespace norvanta::data {

namespace {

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
template <typename Value>
std::size_t FirstNotBelow(const std::vector<Value>& values, std::size_t from, Value value) {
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

// The words of a folded text, each once.
std::vector<std::string_view> WordsOf(std::string_view folded) {
    std::vector<std::string_view> words;
    for (std::size_t start = 0; start < folded.size();) {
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
    // A word that at most one name in kDenseShare may hold, or kFewNames, has its holders found at once, from the
    // trigram index; a word more names hold is looked for name by name as the results need it, and so fills them
    // after few looks.
    static constexpr std::size_t kDenseShare = 16;
    static constexpr std::size_t kFewNames = 4096;

    Query(const PlaceSearch& search, std::string text, std::size_t limit)
        : mSearch(search),
          mNameCount(search.mNameOfRank.size()),
          mText(std::move(text)),
          mLimit(limit),
          mWordStartRanks(mNameCount) {
        for (std::string_view word : WordsOf(mText))
            mWords.push_back({word, search.mPieces.Estimate(word), {}, {}, {}});
    }

    std::vector<SearchResult> Run() {
        const std::string_view text = mText;
        mPrefixFirst = FirstNotBefore(mNameCount, [&](Rank rank) { return mSearch.Folded(rank, mBuffer) < text; });
        const Rank equalEnd =
            FirstNotBefore(mNameCount, [&](Rank rank) { return mSearch.Folded(rank, mBuffer) <= text; });
        mPrefixEnd = FirstNotBefore(
            mNameCount, [&](Rank rank) { return mSearch.Folded(rank, mBuffer).substr(0, text.size()) <= text; });
        if (!AddRun(mPrefixFirst, equalEnd) && !AddRun(equalEnd, mPrefixEnd) && !AddWordStarts()) AddTheRest();
        return std::move(mResults);
    }

private:
    enum class Known : std::uint8_t { Unknown, No, Yes };

    // A word of the text, and what is known of the names that hold it: how many may (from the trigram index; every
    // name for a word of one byte), the set of those that do once it is asked for, and each name looked at.
    struct Word {
        std::string_view text;
        std::size_t estimate;
        std::optional<RankSet> holders;
        std::vector<Known> known;        // by rank
        std::vector<Known> knownUppers;  // by number in mUppers
    };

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
        const std::vector<std::uint64_t>& places = mSearch.mPlaces;
        for (std::size_t place = FirstNotBelow(places, 0, FirstOfCity(first));
             place < places.size() && mSearch.PlaceCity(place) < end; ++place)
            if (AddPlace(place)) return true;
        return false;
    }

    // The names a later word of which starts with the text, leaving out those that start with it.
    bool AddWordStarts() {
        const std::vector<WordStart>& starts = mSearch.mWordStarts;
        const std::string_view text = mText;
        const auto fromWord = [this](const WordStart& start) {
            return mSearch.Folded(start.rank, mBuffer).substr(start.offset);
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
            const std::vector<std::uint64_t>& places = mSearch.mPlaces;
            for (place = FirstNotBelow(places, place, FirstOfCity(rank));
                 place < places.size() && mSearch.PlaceCity(place) == rank; ++place)
                if (AddPlace(place)) return true;
            return false;
        });
    }

    // The results that hold every word, their own names neither starting with the text nor a word of them: the upper
    // levels' names, then the places. The words are tried rarest first, so that most names fail at the first.
    void AddTheRest() {
        for (std::size_t word = 0; word < mWords.size(); ++word) {
            if (mWords[word].estimate <= std::max<std::size_t>(mNameCount / kDenseShare, kFewNames)) Holders(word);
            mByRarity.push_back(word);
        }
        std::sort(mByRarity.begin(), mByRarity.end(),
                  [this](std::size_t a, std::size_t b) { return mWords[a].estimate < mWords[b].estimate; });
        for (std::size_t level = 0; level < 3; ++level) {
            for (const UpperName& name : mSearch.mUpperNames[level]) {
                if (AddedEarlier(name.rank)) continue;
                const auto held = [&](std::size_t word) {
                    if (UpperHolds(word, name.upper)) return true;
                    for (std::size_t above = 0; above < level; ++above)
                        if (UpperHolds(word, name.above[above])) return true;
                    return false;
                };
                if (std::all_of(mByRarity.begin(), mByRarity.end(), held) && AddUpper(level, name)) return;
            }
        }
        for (std::size_t place : RestOfPlaces(mLimit - mResults.size()))
            if (AddPlace(place)) return;
    }

    // The first `wanted` places of the rest, ascending. Each holds a leading word, in its path (zone, region,
    // province) or in its city: they come from the places of the paths that hold it and from the cities that hold it,
    // both in ascending order, merged. The leading word is the one whose paths' places and cities are fewest; when
    // every word is too common to have its cities found, all the places are walked, which the first results stop.
    std::vector<std::size_t> RestOfPlaces(std::size_t wanted) {
        std::optional<std::size_t> lead;
        std::size_t fewest = 0;
        std::vector<std::uint32_t> leadPaths;
        for (std::size_t word : mByRarity) {
            if (!mWords[word].holders) continue;
            std::vector<std::uint32_t> paths;
            std::size_t places = mWords[word].estimate;
            for (std::uint32_t path = 0; path < mSearch.mPaths.size(); ++path) {
                if (!PathHolds(word, path)) continue;
                paths.push_back(path);
                places += mSearch.mPathPlacesStart[path + 1] - mSearch.mPathPlacesStart[path];
            }
            if (!lead || places < fewest) {
                lead = word;
                fewest = places;
                leadPaths = std::move(paths);
            }
        }
        if (!lead) return AllPlaces(wanted);
        const std::vector<std::size_t> fromPaths = PlacesOfPaths(leadPaths, wanted);
        const std::vector<std::size_t> fromCities = PlacesOfCities(Holders(*lead), wanted);
        std::vector<std::size_t> places;
        std::set_union(fromPaths.begin(), fromPaths.end(), fromCities.begin(), fromCities.end(),
                       std::back_inserter(places));
        if (places.size() > wanted) places.resize(wanted);
        return places;
    }

    std::vector<std::size_t> AllPlaces(std::size_t wanted) {
        std::vector<std::size_t> places;
        for (std::size_t place = 0; place < mSearch.mPlaces.size() && places.size() < wanted; ++place)
            if (IsRestPlace(place)) places.push_back(place);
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
        const std::vector<std::uint64_t>& all = mSearch.mPlaces;
        std::size_t place = 0;
        cities.Until([&](Rank rank) {
            for (place = FirstNotBelow(all, place, FirstOfCity(rank));
                 place < all.size() && mSearch.PlaceCity(place) == rank; ++place)
                if (IsRestPlace(place)) places.push_back(place);
            return places.size() >= wanted;
        });
        if (places.size() > wanted) places.resize(wanted);
        return places;
    }

    bool IsRestPlace(std::size_t place) {
        const Rank city = mSearch.PlaceCity(place);
        if (AddedEarlier(city)) return false;
        const std::uint32_t path = mSearch.PlacePath(place);
        return std::all_of(mByRarity.begin(), mByRarity.end(),
                           [&](std::size_t word) { return PathHolds(word, path) || NameHolds(word, city); });
    }

    // The names that hold the word: the trigram index's candidates, each looked at where they may not all hold it.
    const RankSet& Holders(std::size_t word) {
        Word& each = mWords[word];
        if (!each.holders) {
            each.holders = RankSet(mNameCount);
            for (Rank rank : mSearch.mPieces.Candidates(each.text))
                if (each.text.size() <= 3 || mSearch.Folded(rank, mBuffer).find(each.text) != std::string_view::npos)
                    each.holders->Add(rank);
        }
        return *each.holders;
    }

    bool PathHolds(std::size_t word, std::uint32_t path) {
        const auto& uppers = mSearch.mPaths[path].uppers;
        return std::any_of(uppers.begin(), uppers.end(), [&](std::uint32_t upper) { return UpperHolds(word, upper); });
    }

    // Whether a name of the upper levels holds the word, each looked at once.
    bool UpperHolds(std::size_t word, std::uint32_t upper) {
        Word& each = mWords[word];
        if (each.holders) return each.holders->Has(mSearch.mUppers[upper]);
        if (each.knownUppers.empty()) each.knownUppers.resize(mSearch.mUppers.size(), Known::Unknown);
        return Look(each, each.knownUppers[upper], mSearch.mUppers[upper]);
    }

    // Whether the name holds the word: from its set where made, otherwise looked at once.
    bool NameHolds(std::size_t word, Rank rank) {
        Word& each = mWords[word];
        if (each.holders) return each.holders->Has(rank);
        if (each.known.empty()) each.known.resize(mNameCount, Known::Unknown);
        return Look(each, each.known[rank], rank);
    }

    bool Look(const Word& word, Known& known, Rank rank) {
        if (known == Known::Unknown)
            known = mSearch.Folded(rank, mBuffer).find(word.text) != std::string_view::npos ? Known::Yes : Known::No;
        return known == Known::Yes;
    }

    bool InPrefixRun(Rank rank) const { return rank >= mPrefixFirst && rank < mPrefixEnd; }
    bool AddedEarlier(Rank rank) const { return InPrefixRun(rank) || mWordStartRanks.Has(rank); }

    bool AddUpper(std::size_t level, const UpperName& name) {
        SearchResult result{kLevels[level], {-1, -1, -1, -1}};
        for (std::size_t above = 0; above < level; ++above)
            result.names[above] = mSearch.Name(mSearch.mUppers[name.above[above]]);
        result.names[level] = mSearch.Name(name.rank);
        mResults.push_back(result);
        return mResults.size() >= mLimit;
    }

    bool AddPlace(std::size_t place) {
        const auto& uppers = mSearch.mPaths[mSearch.PlacePath(place)].uppers;
        const auto upperName = [this](std::uint32_t upper) { return mSearch.Name(mSearch.mUppers[upper]); };
        mResults.push_back({Level::City,
                            {upperName(uppers[0]), upperName(uppers[1]), upperName(uppers[2]),
                             mSearch.Name(mSearch.PlaceCity(place))}});
        return mResults.size() >= mLimit;
    }

    const PlaceSearch& mSearch;
    std::string mBuffer;  // for the folded names looked at, one at a time
    const std::size_t mNameCount;
    const std::string mText;  // folded
    std::vector<Word> mWords;
    const std::size_t mLimit;
    Rank mPrefixFirst = 0;  // the names that start with the text: from here
    Rank mPrefixEnd = 0;    // to before here
    RankSet mWordStartRanks;
    std::vector<std::size_t> mByRarity;  // the words, those fewer names may hold first
    std::vector<SearchResult> mResults;
};

std::vector<SearchResult> PlaceSearch::Find(std::string_view text, std::size_t limit) const {
    std::string folded = Fold(text);
    if (folded.empty() || limit == 0) return {};
    return Query(*this, std::move(folded), limit).Run();
}

}  // namespace norvanta::data
