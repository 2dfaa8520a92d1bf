// One search: each group of results, best first, comes from where its names lie. The names equal to the text and
// those that start with it are runs of ranks, as ranks follow the folded names; the names a later word of which
// starts with the text are a run of the word starts. The rest, the results that hold the words elsewhere, come from
// the names that hold a leading word, which the trigram index finds, and from the places of the paths (zone, region,
// province) that hold it; only words that many names hold are looked for name by name as the results need them,
// and they fill the results after few looks.
#include "data/place_search.h"

#include "data/rank_set.h"
#include "data/search_words.h"
#include "data/text.h"
#include "data/typos.h"

#include <algorithm>
#include <functional>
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
        for (std::string_view word : WordsOf(mText)) {
            const std::u32string letters = CodePoints(word);
            mWords.push_back(
                {word, search.mPieces.Estimate(word), {}, {}, {}, letters, TyposAllowed(letters.size()), {}, {}, {}});
        }
    }

    std::vector<SearchResult> Run() {
        const std::string_view text = mText;
        mPrefixFirst = FirstNotBefore(mNameCount, [&](Rank rank) { return mSearch.Folded(rank, mBuffer) < text; });
        const Rank equalEnd =
            FirstNotBefore(mNameCount, [&](Rank rank) { return mSearch.Folded(rank, mBuffer) <= text; });
        mPrefixEnd = FirstNotBefore(
            mNameCount, [&](Rank rank) { return mSearch.Folded(rank, mBuffer).substr(0, text.size()) <= text; });
        if (!AddRun(mPrefixFirst, equalEnd) && !AddRun(equalEnd, mPrefixEnd) && !AddWordStarts() && !AddTheRest())
            AddWithTypos();
        return std::move(mResults);
    }

private:
    enum class Known : std::uint8_t { Unknown, No, Yes };
    using Accept = std::function<bool(std::size_t place)>;

    // A word of the text, and what is known of the names that hold it: how many may (from the trigram index; every
    // name for a word of one byte), the set of those that do once it is asked for, and each name looked at. With
    // typos: its letters, the typos it may hold, the names near it, and the fewest typos of each upper name looked at.
    struct Word {
        std::string_view text;
        std::size_t estimate;
        std::optional<RankSet> holders;
        std::vector<Known> known;        // by rank
        std::vector<Known> knownUppers;  // by number in mUppers
        std::u32string letters;
        int allowed;
        std::optional<NearNames> near;
        std::vector<std::uint8_t> upperTypos;  // by number in mUppers; kUnknownTypos before it is looked at
        std::vector<std::uint8_t> pathTypos;   // the fewest of a path's three upper names, by path; once asked for
    };
    // More typos than any result may have, whatever the number of words; and a name not looked at yet.
    static constexpr std::uint8_t kTooManyTypos = 0xFE;
    static constexpr std::uint8_t kUnknownTypos = 0xFF;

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
    // Returns true once the results are full.
    bool AddTheRest() {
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
                if (std::all_of(mByRarity.begin(), mByRarity.end(), held) && AddUpper(level, name)) return true;
            }
        }
        const auto isRest = [this](std::size_t place) { return IsRestPlace(place); };
        const std::size_t wanted = mLimit - mResults.size();
        const std::optional<Lead> lead =
            LeadWord([this](std::size_t word, std::uint32_t path) { return PathHolds(word, path); });
        for (std::size_t place :
             lead ? PlacesOf(lead->paths, Holders(lead->word), wanted, isRest) : AllPlaces(wanted, isRest))
            if (AddPlace(place)) return true;
        return false;
    }

    // The results that hold a word only with typos, after those that hold every word as it is. A result's typos are
    // the sum of each word's fewest in any of its names (none where the word is inside the name as it is); those with
    // fewer come first, then by group as above, where the own name equals or starts with a text, or a later word of it
    // does, at most as many typos from the whole text as its letters allow; then the upper levels' names before the
    // places, then the order of the lists. The upper names, and the places whose cities are near the whole text (in a
    // group before the rest), are few: each is looked at. The rest of the places, of each number of typos in turn,
    // come from a leading word's holders, near it with that many typos or fewer, as the rest of the places without
    // typos come from a leading word's holders.
    void AddWithTypos() {
        int most = 0;
        for (Word& word : mWords) {
            if (word.allowed > 0) word.near = mSearch.Near(word.letters, word.allowed);
            most += word.allowed;
        }
        if (most == 0) return;
        // The own names near the whole text, in the groups of the results without typos: equal to it, starting with
        // it, with a later word that starts with it, each with as many typos as the text's letters allow.
        const std::u32string letters = CodePoints(mText);
        const int textAllowed = TyposAllowed(letters.size());
        std::optional<NearNames> textNear;
        if (mWords.size() > 1 && textAllowed > 0) textNear = mSearch.Near(letters, textAllowed);
        const NearNames* near = mWords.size() == 1 ? &*mWords[0].near : textNear ? &*textNear : nullptr;
        const RankSet none(mNameCount);
        const auto nearAt = static_cast<std::size_t>(textAllowed - 1);
        const RankSet& starting = near ? near->atStart[nearAt] : none;
        const RankSet& later = near ? near->atWord[nearAt] : none;
        RankSet equal(mNameCount);
        starting.Until([&](Rank rank) {
            if (LettersApart(rank, letters.size()) <= static_cast<std::size_t>(textAllowed) &&
                Typos(letters, mSearch.Folded(rank, mBuffer), textAllowed))
                equal.Add(rank);
            return false;
        });
        const auto group = [&](Rank own) {
            return equal.Has(own) ? 0 : starting.Has(own) ? 1 : later.Has(own) ? 2 : 3;
        };

        std::vector<Found> found;
        for (std::size_t level = 0; level < 3; ++level) {
            const std::vector<UpperName>& names = mSearch.mUpperNames[level];
            for (std::size_t at = 0; at < names.size(); ++at) {
                const std::optional<int> typos = UpperResultTypos(level, names[at]);
                if (typos && *typos > 0) found.push_back({*typos, group(names[at].rank), level, at});
            }
        }
        // The places whose own names are near the text, group by group, each in the lists' order: once a group has as
        // many with one typo as the results want, no later place of a group can be shown.
        const std::size_t wanted = mLimit - mResults.size();
        const std::vector<std::uint64_t>& places = mSearch.mPlaces;
        for (const int nearGroup : {0, 1, 2}) {
            std::size_t next = 0;
            std::size_t oneTypo = 0;
            const bool enough = (nearGroup == 0   ? equal
                                 : nearGroup == 1 ? starting
                                                  : later)
                                    .Until([&](Rank city) {
                                        if (group(city) != nearGroup) return false;
                                        for (next = FirstNotBelow(places, next, FirstOfCity(city));
                                             next < places.size() && mSearch.PlaceCity(next) == city; ++next) {
                                            const std::optional<int> typos = PlaceTypos(next);
                                            if (!typos || *typos == 0) continue;
                                            found.push_back({*typos, nearGroup, 3, next});
                                            if (*typos == 1 && ++oneTypo == wanted) return true;
                                        }
                                        return false;
                                    });
            if (enough) break;
        }
        std::sort(found.begin(), found.end());

        for (int typos = 1; typos <= most; ++typos) {
            for (const Found& each : found)
                if (each.typos == typos && AddFound(each)) return;
            const Accept far = [&](std::size_t place) {
                if (group(mSearch.PlaceCity(place)) < 3) return false;
                const std::optional<int> placeTypos = PlaceTypos(place);
                return placeTypos && *placeTypos == typos;
            };
            for (std::size_t place : FarPlaces(typos, mLimit - mResults.size(), far))
                if (AddPlace(place)) return;
        }
    }

    // How many more or fewer code points the folded name has than `letters`.
    std::size_t LettersApart(Rank rank, std::size_t letters) const {
        const FoldedBytes name = mSearch.FoldedAsKept(mSearch.mNameOfRank[rank]);
        std::size_t count = 0;
        for (std::size_t at = 0; at < name.size(); ++at) count += (static_cast<unsigned char>(name[at]) & 0xC0) != 0x80;
        return count > letters ? count - letters : letters - count;
    }

    // A result found with typos, ordered as they are shown.
    struct Found {
        int typos;
        int group;
        std::size_t level;  // of an upper name, 0 to 2; 3 for a place
        std::size_t order;  // an upper name's among its level's; a place's number
        auto operator<=>(const Found&) const = default;
    };

    bool AddFound(const Found& found) {
        if (found.level == 3) return AddPlace(found.order);
        return AddUpper(found.level, mSearch.mUpperNames[found.level][found.order]);
    }

    // The first `wanted` places that far takes, ascending, of those that hold a leading word with `typos` typos or
    // fewer.
    std::vector<std::size_t> FarPlaces(int typos, std::size_t wanted, const Accept& far) {
        const std::optional<Lead> lead = LeadWord([&](std::size_t word, std::uint32_t path) {
            std::vector<std::uint8_t>& paths = mWords[word].pathTypos;
            if (paths.empty()) {
                paths.resize(mSearch.mPaths.size());
                for (std::uint32_t each = 0; each < paths.size(); ++each) {
                    const auto& uppers = mSearch.mPaths[each].uppers;
                    paths[each] = static_cast<std::uint8_t>(std::min(
                        {UpperTypos(word, uppers[0]), UpperTypos(word, uppers[1]), UpperTypos(word, uppers[2])}));
                }
            }
            return paths[path] <= typos;
        });
        if (!lead) return AllPlaces(wanted, far);
        const Word& word = mWords[lead->word];
        RankSet cities = *word.holders;
        if (word.allowed > 0) {
            const auto near = static_cast<std::size_t>(std::min(typos, word.allowed) - 1);
            cities.Join(word.near->atStart[near]);
            cities.Join(word.near->atWord[near]);
        }
        return PlacesOf(lead->paths, cities, wanted, far);
    }

    // The typos of an upper name as a result: it and the names above it; nothing when a word is in none of them.
    std::optional<int> UpperResultTypos(std::size_t level, const UpperName& name) {
        int sum = 0;
        for (std::size_t word = 0; word < mWords.size(); ++word) {
            int fewest = UpperTypos(word, name.upper);
            for (std::size_t above = 0; above < level && fewest > 0; ++above)
                fewest = std::min(fewest, UpperTypos(word, name.above[above]));
            if (fewest == kTooManyTypos) return std::nullopt;
            sum += fewest;
        }
        return sum;
    }

    // The typos of a place as a result: its path's names and its city's; nothing when a word is in none of them.
    std::optional<int> PlaceTypos(std::size_t place) {
        const auto& uppers = mSearch.mPaths[mSearch.PlacePath(place)].uppers;
        int sum = 0;
        for (std::size_t word = 0; word < mWords.size(); ++word) {
            int fewest = kTooManyTypos;
            for (std::size_t upper = 0; upper < uppers.size() && fewest > 0; ++upper)
                fewest = std::min(fewest, UpperTypos(word, uppers[upper]));
            if (fewest > 0) fewest = std::min(fewest, NameTypos(word, mSearch.PlaceCity(place)));
            if (fewest == kTooManyTypos) return std::nullopt;
            sum += fewest;
        }
        return sum;
    }

    // The fewest typos with which the name holds the word: 0 as it is, then as near as it is; kTooManyTypos for more
    // than the word may hold.
    int NameTypos(std::size_t word, Rank rank) { return NameHolds(word, rank) ? 0 : NearTypos(word, rank); }
    int NearTypos(std::size_t word, Rank rank) const {
        const Word& each = mWords[word];
        for (int typos = 1; typos <= each.allowed; ++typos)
            if (each.near->Has(rank, typos)) return typos;
        return kTooManyTypos;
    }
    int UpperTypos(std::size_t word, std::uint32_t upper) {
        Word& each = mWords[word];
        if (each.upperTypos.empty()) each.upperTypos.resize(mSearch.mUppers.size(), kUnknownTypos);
        std::uint8_t& typos = each.upperTypos[upper];
        if (typos == kUnknownTypos)
            typos = static_cast<std::uint8_t>(UpperHolds(word, upper) ? 0 : NearTypos(word, mSearch.mUppers[upper]));
        return typos;
    }

    // A word whose holders lead to the places that may hold every word: they hold it in their path (zone, region,
    // province) or in their city. Of the words whose holders are known, the one whose paths' places and holders are
    // fewest, with the paths that pathHolds(word, path) says hold it; nothing when every word is too common to have
    // its holders found, and every place may hold it.
    struct Lead {
        std::size_t word;
        std::vector<std::uint32_t> paths;
    };
    std::optional<Lead> LeadWord(const std::function<bool(std::size_t word, std::uint32_t path)>& pathHolds) {
        std::optional<Lead> lead;
        std::size_t fewest = 0;
        for (std::size_t word : mByRarity) {
            if (!mWords[word].holders) continue;
            std::vector<std::uint32_t> paths;
            std::size_t places = mWords[word].estimate;
            for (std::uint32_t path = 0; path < mSearch.mPaths.size(); ++path) {
                if (!pathHolds(word, path)) continue;
                paths.push_back(path);
                places += mSearch.mPathPlacesStart[path + 1] - mSearch.mPathPlacesStart[path];
            }
            if (!lead || places < fewest) {
                lead = Lead{word, std::move(paths)};
                fewest = places;
            }
        }
        return lead;
    }

    // The first `wanted` places, ascending, that accept takes of those on the paths given and those whose cities are
    // in the set: the places of both, in ascending order, merged.
    std::vector<std::size_t> PlacesOf(const std::vector<std::uint32_t>& paths, const RankSet& cities,
                                      std::size_t wanted, const Accept& accept) {
        const std::vector<std::size_t> fromPaths = PlacesOfPaths(paths, wanted, accept);
        const std::vector<std::size_t> fromCities = PlacesOfCities(cities, wanted, accept);
        std::vector<std::size_t> places;
        std::set_union(fromPaths.begin(), fromPaths.end(), fromCities.begin(), fromCities.end(),
                       std::back_inserter(places));
        if (places.size() > wanted) places.resize(wanted);
        return places;
    }

    // The first `wanted` places that accept takes, walking them all, which the first results stop.
    std::vector<std::size_t> AllPlaces(std::size_t wanted, const Accept& accept) {
        std::vector<std::size_t> places;
        for (std::size_t place = 0; place < mSearch.mPlaces.size() && places.size() < wanted; ++place)
            if (accept(place)) places.push_back(place);
        return places;
    }

    // The first `wanted` places that accept takes on the paths given, ascending: the paths' own runs of places
    // merged.
    std::vector<std::size_t> PlacesOfPaths(const std::vector<std::uint32_t>& paths, std::size_t wanted,
                                           const Accept& accept) {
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
            if (accept(place)) places.push_back(place);
            if (++next < end) runs.push({next, end});
        }
        return places;
    }

    // The first `wanted` places that accept takes whose cities are in the set, ascending.
    std::vector<std::size_t> PlacesOfCities(const RankSet& cities, std::size_t wanted, const Accept& accept) {
        std::vector<std::size_t> places;
        if (wanted == 0) return places;
        const std::vector<std::uint64_t>& all = mSearch.mPlaces;
        std::size_t place = 0;
        cities.Until([&](Rank rank) {
            for (place = FirstNotBelow(all, place, FirstOfCity(rank));
                 place < all.size() && mSearch.PlaceCity(place) == rank; ++place)
                if (accept(place)) places.push_back(place);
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
