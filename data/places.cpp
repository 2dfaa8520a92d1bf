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

// Each row's rank among the rows ordered by their names from `from` down to the city. Comparing those names one
// after the other orders rows as comparing them joined by U+0000 would, since U+0000 is the smallest code unit
// and stands in no name: all rows of a name come before those of a longer name it is a prefix of.
std::vector<int> RanksFrom(const std::vector<Names>& names, Level from) {
    const auto less = [&names, first = Ordinal(from)](int a, int b) {
        for (std::size_t level = first; level < 4; ++level) {
            const int order = names[a][level].compare(names[b][level]);
            if (order != 0) return order < 0;
        }
        return false;
    };
    std::vector<int> byName(names.size());
    std::iota(byName.begin(), byName.end(), 0);
    std::sort(byName.begin(), byName.end(), less);
    std::vector<int> ranks(names.size());
    int rank = 0;
    for (std::size_t k = 1; k < byName.size(); ++k) {
        if (less(byName[k - 1], byName[k])) ++rank;
        ranks[byName[k]] = rank;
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
    for (Level level : kLevels) mIndexes[Ordinal(level)] = LevelIndex(RanksFrom(mNames, level));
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
