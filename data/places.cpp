#include "data/places.h"

#include "data/load_error.h"
#include "data/text.h"

#include <algorithm>
#include <numeric>

namespace norvanta {

std::string NameOf(std::optional<std::string> value) {
    if (!value) return {};
    // Most names are plain ASCII without U+0000, already as they are kept.
    if (std::all_of(value->begin(), value->end(), [](unsigned char c) { return c != 0 && c < 0x80; }))
        return std::move(*value);
    std::string name = RepairUtf8(*value);
    for (std::size_t at = name.find('\0'); at != std::string::npos; at = name.find('\0', at))
        name.replace(at, 1, "\xEF\xBF\xBD");
    return name;
}

namespace {

using Names = std::array<std::string, 4>;

// Gives each of n items its dense rank by less: 0 for the smallest, one more for each next distinct item.
template <typename Less>
std::vector<int> DenseRanks(std::size_t n, Less less) {
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), less);
    std::vector<int> ranks(n);
    int rank = 0;
    for (std::size_t k = 1; k < n; ++k) {
        if (less(order[k - 1], order[k])) ++rank;
        ranks[order[k]] = rank;
    }
    return ranks;
}

// Each row's rank among the rows ordered by their names from each level down to the city, as if the names were
// joined by U+0000: since U+0000 is the smallest code unit and stands in no name, that is the order of the name
// of the level, then of the names below it. So a level's ranks come from its names' ranks and the ranks of the
// level below, and the names are compared once per level, not once per level above them as well.
std::array<std::vector<int>, 4> RanksByLevel(const std::vector<Names>& names) {
    std::array<std::vector<int>, 4> ranks;
    for (std::size_t level = 4; level-- > 0;) {
        const std::vector<int> byName =
            DenseRanks(names.size(), [&names, level](int a, int b) { return names[a][level] < names[b][level]; });
        if (level == 3) {
            ranks[level] = byName;
            continue;
        }
        const std::vector<int>& below = ranks[level + 1];
        ranks[level] = DenseRanks(names.size(), [&byName, &below](int a, int b) {
            return byName[a] != byName[b] ? byName[a] < byName[b] : below[a] < below[b];
        });
    }
    return ranks;
}

}  // namespace

Places::Places(std::vector<PlaceRow> rows, RowOrigin origin) {
    const auto refuse = [&origin](const std::string& what) {
        throw LoadError(std::string(origin.file) + ": la query \"" + std::string(origin.query) + "\" " + what +
                        ", il massimo che il programma legge.");
    };
    if (rows.size() > static_cast<std::size_t>(kMaxPlaces))
        refuse("ha più di " + std::to_string(kMaxPlaces) + " righe");
    mNames.reserve(rows.size());
    std::size_t bytes = 0;
    for (PlaceRow& row : rows) {
        Names& names = mNames.emplace_back();
        for (std::size_t level = 0; level < 4; ++level) {
            names[level] = NameOf(std::move(row[level]));
            bytes += names[level].size();
        }
        if (bytes > kMaxNameBytes) refuse("ha nomi che occupano più di " + std::to_string(kMaxNameBytes >> 20) + " MB");
    }
    const std::array<std::vector<int>, 4> ranks = RanksByLevel(mNames);
    for (Level level : kLevels) mIndexes[Ordinal(level)] = LevelIndex(ranks[Ordinal(level)]);
}

// The names of a level ascend along its own index, so a binary search applies: a name smaller than the one looked
// for discards its position and all before it, any other name all positions after it.
std::optional<int> Places::FirstPosition(Level level, std::string_view name) const {
    const LevelIndex& index = Index(level);
    int low = 0;
    int high = index.Size();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (NameAt(level, middle, level) < name)
            low = middle + 1;
        else
            high = middle;
    }
    if (low < index.Size() && NameAt(level, low, level) == name) return low;
    return std::nullopt;
}

}  // namespace norvanta
