#include "data/places.h"

#include "data/name_table.h"
#include "data/places_builder.h"
#include "data/sorting.h"
#include "data/text.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <numeric>

namespace norvanta::data {

std::string NameOf(std::optional<std::string_view> value) {
    if (!value) return {};
    std::string name = RepairUtf8(*value);
    for (std::size_t at = name.find('\0'); at != std::string::npos; at = name.find('\0', at))
        name.replace(at, 1, "\xEF\xBF\xBD");
    return name;
}

namespace {

using Row = std::array<std::size_t, 4>;

// The positions of texts in ascending order of the texts, by code unit. Their heads (HeadOf) order most pairs in
// one comparison; only texts that share them are compared whole.
std::vector<std::size_t> SortedPositions(const std::vector<std::string>& texts) {
    struct Keyed {
        std::uint64_t head;
        std::size_t position;
    };
    std::vector<Keyed> keyed(texts.size());
    for (std::size_t position = 0; position < texts.size(); ++position)
        keyed[position] = {HeadOf(texts[position]), position};
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.head < b.head; });
    for (auto run = keyed.begin(); run != keyed.end();) {
        const auto end = std::find_if(run, keyed.end(), [&run](const Keyed& k) { return k.head != run->head; });
        if (end - run > 1)
            std::sort(run, end,
                      [&texts](const Keyed& a, const Keyed& b) { return texts[a.position] < texts[b.position]; });
        run = end;
    }
    std::vector<std::size_t> sorted(keyed.size());
    for (std::size_t k = 0; k < keyed.size(); ++k) sorted[k] = keyed[k].position;
    return sorted;
}

// Each row's dense rank by the pair (first[row], then[row]): 0 for the smallest pair, one more for each next
// distinct pair. Both are below count, so two counting sorts order the rows, the second keeping the first's order.
std::vector<int> PairRanks(const std::vector<int>& first, const std::vector<int>& then, int count) {
    std::vector<int> rows(first.size());
    std::iota(rows.begin(), rows.end(), 0);
    rows = CountingSort(
        CountingSort(
            rows, [&then](int row) { return then[row]; }, count),
        [&first](int row) { return first[row]; }, count);
    std::vector<int> ranks(rows.size());
    int rank = 0;
    for (std::size_t k = 1; k < rows.size(); ++k) {
        const int a = rows[k - 1], b = rows[k];
        if (first[a] != first[b] || then[a] != then[b]) ++rank;
        ranks[b] = rank;
    }
    return ranks;
}

// Each row's rank among the rows ordered by their names from each level down to the city, as if the names were
// joined by U+0000: since U+0000 is the smallest code unit and stands in no name, that is the order of the name of
// the level, then of the names below it. A name's position among the distinct names is its rank by code unit, so a
// level's ranks come from its names' positions and the ranks of the level below, with no text compared.
std::array<std::vector<int>, 4> RanksByLevel(const std::vector<Row>& rows, std::size_t names) {
    const int count = static_cast<int>(std::max(names, rows.size()));
    std::array<std::vector<int>, 4> nameOf;
    for (std::size_t level = 0; level < 4; ++level)
        for (const Row& row : rows) nameOf[level].push_back(static_cast<int>(row[level]));
    std::array<std::vector<int>, 4> ranks;
    ranks[3] = PairRanks(nameOf[3], std::vector<int>(rows.size()), count);
    for (std::size_t level = 3; level-- > 0;) ranks[level] = PairRanks(nameOf[level], ranks[level + 1], count);
    return ranks;
}

}  // namespace

// Each level's ranks until its index is sorted from them, once.
struct Places::Indexes {
    std::array<std::vector<int>, 4> ranks;
    std::array<std::once_flag, 4> sorted;
    std::array<LevelIndex, 4> indexes;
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

// The distinct names get their places among the names sorted, and each row's names follow them.
Places::Places(std::vector<std::string> names, std::vector<Row> rows) : Places() {
    const std::vector<std::size_t> byName = SortedPositions(names);
    std::vector<std::size_t> positionOf(names.size());
    mNames.reserve(names.size());
    for (std::size_t position = 0; position < byName.size(); ++position) {
        positionOf[byName[position]] = position;
        mNames.push_back(std::move(names[byName[position]]));
    }
    mRows = std::move(rows);
    for (Row& row : mRows)
        for (std::size_t& name : row) name = positionOf[name];
    mIndexes->ranks = RanksByLevel(mRows, mNames.size());
}

const LevelIndex& Places::Index(Level level) const {
    Indexes& all = *mIndexes;
    const std::size_t at = Ordinal(level);
    std::call_once(all.sorted[at], [&all, at] {
        all.indexes[at] = LevelIndex(all.ranks[at]);
        all.ranks[at] = {};
    });
    return all.indexes[at];
}

// The names of a level ascend along its own index, so a binary search applies: a name before the one looked for
// discards its position and all before it, any other name all positions after it. Names compare by their places
// among the distinct names, which is their order by code unit.
std::optional<int> Places::FirstPosition(Level level, std::string_view name) const {
    const auto known = std::lower_bound(mNames.begin(), mNames.end(), name);
    if (known == mNames.end() || *known != name) return std::nullopt;
    const std::size_t wanted = static_cast<std::size_t>(known - mNames.begin());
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
