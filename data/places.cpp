#include "data/places.h"

#include "data/place_search.h"
#include "data/places_builder.h"
#include "data/sorting.h"
#include "data/text.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

namespace norvanta::data {

std::string NameOf(std::optional<std::string_view> value) {
    if (!value) return {};
    std::string name = RepairUtf8(*value);
    for (std::size_t at = name.find('\0'); at != std::string::npos; at = name.find('\0', at))
        name.replace(at, 1, "\xEF\xBF\xBD");
    return name;
}

namespace {

using Row = std::array<std::uint32_t, 4>;

// How many steps ahead a walk in an order other than the memory's asks for what it will read (__builtin_prefetch),
// so that the reads of several steps wait for the memory at once.
constexpr std::size_t kAhead = 16;

// Each row's rank in each level's order: the rows ordered by their names from the level down to the city, as if
// the names were joined by U+0000, which, the smallest code unit and in no name, makes that the order of the
// level's name, then of the names below it; 0 for the smallest, one more for each next distinct key. A name's
// number is its rank by code unit, so sorting the rows by the city's number, then, keeping that order among equals,
// by the province's, the region's and the zone's (counting sorts, as numbers are below names) orders them by each
// level's key in turn, with no text compared. Each pass reads the level's names of the rows in the order the pass
// before left, once, asking for them ahead, and moves them with the rows, so that the sort and the ranks read them
// in order: at a million places 130 ms of processor time for the four levels instead of 169 reading each row's name
// where it is needed (medians of 5, release build, loaded machine).
std::array<std::vector<int>, 4> RanksByLevel(std::span<const Row> rows, std::size_t names) {
    const std::size_t n = rows.size();
    // order[k]: a row and its name of the level, the rows in the order the pass before left them.
    std::vector<std::pair<int, std::uint32_t>> order(n), sorted;
    for (std::size_t k = 0; k < n; ++k) order[k].first = static_cast<int>(k);
    std::vector<std::size_t> start;
    std::array<std::vector<int>, 4> ranks;
    for (std::size_t level = 4; level-- > 0;) {
        for (std::size_t k = 0; k < n; ++k) {
            if (k + kAhead < n) __builtin_prefetch(&rows[static_cast<std::size_t>(order[k + kAhead].first)][level]);
            order[k].second = rows[static_cast<std::size_t>(order[k].first)][level];
        }
        CountingSortInto(
            std::span<const std::pair<int, std::uint32_t>>(order),
            [](const std::pair<int, std::uint32_t>& row) { return row.second; }, names, sorted, start);
        order.swap(sorted);
        std::vector<int>& rank = ranks[level];
        rank.resize(n);
        // Two neighbours' keys differ where their names of the level do, or, below the city, their keys below.
        const std::vector<int>* below = level < 3 ? &ranks[level + 1] : nullptr;
        int current = 0;
        int belowBefore = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const auto row = static_cast<std::size_t>(order[k].first);
            if (k + kAhead < n) {
                const auto ahead = static_cast<std::size_t>(order[k + kAhead].first);
                __builtin_prefetch(&rank[ahead], 1);
                if (below) __builtin_prefetch(&(*below)[ahead]);
            }
            const int belowHere = below ? (*below)[row] : 0;
            if (k > 0 && (order[k].second != order[k - 1].second || belowHere != belowBefore)) ++current;
            rank[row] = current;
            belowBefore = belowHere;
        }
    }
    return ranks;
}

}  // namespace

// The ranks of every level, made once, each kept until its level's index is sorted from it, once; each level's
// runs, found once; the search, once made.
struct Places::Indexes {
    std::once_flag ranked;
    std::array<std::vector<int>, 4> ranks;
    std::array<std::once_flag, 4> sorted;
    std::array<LevelIndex, 4> indexes;
    std::once_flag searchMade;
    std::unique_ptr<PlaceSearch> search;
    std::atomic<const PlaceSearch*> searchReady{nullptr};  // the search, once made, for those that do not wait
    std::array<std::once_flag, 4> runsFound;
    std::array<NameRuns, 4> runs;
    std::array<std::atomic<bool>, 4> runsReady{};  // set once the runs, and so the index, are made
};

Places::Places() : mIndexes(std::make_unique<Indexes>()) {}
Places::Places(Places&&) noexcept = default;
Places& Places::operator=(Places&&) noexcept = default;
Places::~Places() = default;

Places::Places(const std::vector<PlaceRow>& rows) : Places() {
    PlacesBuilder builder;
    for (const PlaceRow& row : rows) builder.Add(ValuesOf(row));
    *this = std::move(builder).Build();
}

Places::Places(NameList names, Rows rows, std::span<const std::uint32_t> numberOf,
               const std::vector<std::uint8_t>& widest, WhereOfRows where)
    : Places() {
    mNames = std::move(names);
    mRows = std::move(rows);
    mWhere = std::move(where);
    // Each name's widest level is put at its number, then read in the numbers' order rather than sorted: the model of
    // the world's 148,038 places (BM_Startup/offscreen/world_map) is made in 0.45 ms instead of 1.65 ms, after the last
    // row is read (medians of perf samples over 12 launches each in turn).
    constexpr auto kCity = static_cast<std::uint8_t>(Ordinal(Level::City));
    std::vector<std::uint8_t> widestAt(mNames.Size(), kCity);
    for (std::size_t number = 0; number < widest.size(); ++number)
        if (widest[number] < kCity) widestAt[numberOf[number]] = widest[number];
    for (std::size_t number = 0; number < widestAt.size(); ++number)
        if (widestAt[number] < kCity)
            mNamesAboveCities.push_back({static_cast<int>(number), kLevels[widestAt[number]]});
}

std::optional<Coordinates> Places::Where(int row) const {
    const auto at = static_cast<std::size_t>(row);
    if (row < 0 || at >= mRows.size()) throw std::out_of_range("no row " + std::to_string(row));
    if (mWhere.empty() || mWhere[at] == kNowhere) return std::nullopt;
    return Coordinates{FromSteps(mWhere[at][0]), FromSteps(mWhere[at][1])};
}

std::string_view Places::DistinctName(int number) const {
    if (number < 0 || static_cast<std::size_t>(number) >= mNames.Size())
        throw std::out_of_range("no name number " + std::to_string(number));
    return mNames[static_cast<std::size_t>(number)];
}

// Names ascend with their numbers, so a binary search finds one: a name before the one looked for discards its
// number and all before it, any other name all numbers after it.
std::optional<int> Places::NumberOf(std::string_view name) const {
    std::size_t low = 0;
    std::size_t high = mNames.Size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (mNames[middle] < name)
            low = middle + 1;
        else
            high = middle;
    }
    if (low < mNames.Size() && mNames[low] == name) return static_cast<int>(low);
    return std::nullopt;
}

const LevelIndex& Places::Index(Level level) const {
    Indexes& all = *mIndexes;
    std::call_once(all.ranked, [this, &all] { all.ranks = RanksByLevel(mRows, mNames.Size()); });
    const std::size_t at = Ordinal(level);
    // The ranks go as the index is made from them (exchanged for an empty vector: assigning {} would keep their
    // memory).
    std::call_once(all.sorted[at],
                   [&all, at] { all.indexes[at] = LevelIndex(std::exchange(all.ranks[at], std::vector<int>())); });
    return all.indexes[at];
}

const PlaceSearch& Places::Search() const {
    std::call_once(mIndexes->searchMade, [this] {
        mIndexes->search = std::make_unique<PlaceSearch>(*this);
        mIndexes->searchReady.store(mIndexes->search.get(), std::memory_order_release);
    });
    return *mIndexes->search;
}

const PlaceSearch* Places::SearchIfMade() const { return mIndexes->searchReady.load(std::memory_order_acquire); }

const NameRuns& Places::Runs(Level level) const {
    const std::size_t at = Ordinal(level);
    std::call_once(mIndexes->runsFound[at], [this, level, at] {
        const LevelIndex& index = Index(level);
        std::vector<int> starts;
        std::vector<int> names;
        for (int position = 0; position < index.Size(); ++position) {
            const int name = NameNumber(index.RowAt(position), level);
            if (names.empty() || names.back() != name) {
                starts.push_back(position);
                names.push_back(name);
            }
        }
        starts.push_back(index.Size());
        mIndexes->runs[at] = NameRuns(std::move(starts), std::move(names));
        mIndexes->runsReady[at].store(true, std::memory_order_release);
    });
    return mIndexes->runs[at];
}

bool Places::IndexReady(Level level) const {
    return mIndexes->runsReady[Ordinal(level)].load(std::memory_order_acquire);
}

// The names of a level ascend along its own index, so a binary search applies, as above. Names compare by their
// numbers, which is their order by code unit.
std::optional<int> Places::FirstPosition(Level level, std::string_view name) const {
    const std::optional<int> known = NumberOf(name);
    if (!known) return std::nullopt;
    const auto wanted = static_cast<std::uint32_t>(*known);
    const LevelIndex& index = Index(level);
    const auto nameAt = [&](int position) {
        return mRows[static_cast<std::size_t>(index.RowAt(position))][Ordinal(level)];
    };
    int low = 0;
    int high = index.Size();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (nameAt(middle) < wanted)
            low = middle + 1;
        else
            high = middle;
    }
    if (low < index.Size() && nameAt(low) == wanted) return low;
    return std::nullopt;
}

}  // namespace norvanta::data
