// The names near a text with typos: the walk of typo_walk.h over the folded names, which the ranks keep sorted, and
// over the later word starts, which mWordStarts keeps sorted; the search keeps nothing more for it. At a million
// places the index grows by 0.01 MB to 38.84 MB (index_mb), and the slowest letter of the texts typed, two misspelt
// among them, takes 11.5 ms of CPU against 12.8 ms for the search without typos (letter_max_cpu_ms, both in
// BM_SearchLetters/places_1000000).
#include "data/place_search.h"
#include "data/typo_walk.h"

namespace norvanta::data {

PlaceSearch::NearNames PlaceSearch::Near(std::u32string_view text, int most) const {
    const auto count = mNameOfRank.size();
    NearNames near{std::vector<RankSet>(static_cast<std::size_t>(most), RankSet(count)),
                   std::vector<RankSet>(static_cast<std::size_t>(most), RankSet(count))};
    // A run within `typos` typos is within every larger number of them too.
    const auto within = [most](std::vector<RankSet>& sets, int typos, auto add) {
        for (int more = std::max(typos, 1); more <= most; ++more) add(sets[static_cast<std::size_t>(more - 1)]);
    };
    ForEachRunNear(
        text, most, mNameHeads, count, [this](std::size_t rank) { return FoldedAsKept(mNameOfRank[rank]); },
        [&](std::size_t first, std::size_t end, int typos) {
            within(near.atStart, typos,
                   [&](RankSet& set) { set.AddRange(static_cast<Rank>(first), static_cast<Rank>(end)); });
        });
    ForEachRunNear(
        text, most, mWordStartHeads, mWordStarts.size(),
        [this](std::size_t start) { return FromWord(mWordStarts[start]); },
        [&](std::size_t first, std::size_t end, int typos) {
            within(near.atWord, typos, [&](RankSet& set) {
                for (std::size_t start = first; start < end; ++start) set.Add(mWordStarts[start].rank);
            });
        });
    return near;
}

}  // namespace norvanta::data
