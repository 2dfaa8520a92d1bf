#include "data/place_search.h"

#include "data/search_words.h"
#include "data/sorting.h"
#include "data/text.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <unordered_map>

namespace norvanta::data {

namespace {

// text with A-Z lowered, into out: what most names fold to.
void LowerAsciiInto(std::string_view text, std::string& out) {
    out.assign(text);
    for (char& c : out) c = LowerAscii(c);
}

// a and b, each lowered where toLower says, compared by code unit: below 0, 0 or above 0 as a is before, equal to or
// after b. For sorting folded names with nothing copied.
int CompareLowered(std::string_view a, bool lowerA, std::string_view b, bool lowerB) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t at = 0; at < common; ++at) {
        const auto x = static_cast<unsigned char>(lowerA ? LowerAscii(a[at]) : a[at]);
        const auto y = static_cast<unsigned char>(lowerB ? LowerAscii(b[at]) : b[at]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// The head (HeadOf) of bytes, each lowered where toLower says.
std::uint64_t LoweredHead(std::string_view bytes, bool toLower) {
    std::array<char, 8> head{};
    const std::size_t size = std::min(head.size(), bytes.size());
    for (std::size_t at = 0; at < size; ++at) head[at] = toLower ? LowerAscii(bytes[at]) : bytes[at];
    return HeadOf({head.data(), size});
}

// items sorted by less, which orders them by their folded texts (foldedOf(item): the bytes and whether to lower
// them) and then as it likes: by the texts' heads first, which order most pairs at one look at each text, and by
// less only where heads are equal. At 1,000,000 places the search's index takes 2.5 s of CPU to make so, 4.0 s with
// less alone (2.6 s when every folded name was kept, and compared as it stood).
template <typename Item, typename FoldedOf, typename Less>
void SortByFolded(std::vector<Item>& items, FoldedOf foldedOf, Less less) {
    struct Headed {
        std::uint64_t head;
        Item item;
    };
    std::vector<Headed> headed;
    headed.reserve(items.size());
    for (const Item& item : items) {
        const auto [bytes, toLower] = foldedOf(item);
        headed.push_back({LoweredHead(bytes, toLower), item});
    }
    std::sort(headed.begin(), headed.end(), [&less](const Headed& a, const Headed& b) {
        return a.head != b.head ? a.head < b.head : less(a.item, b.item);
    });
    for (std::size_t k = 0; k < items.size(); ++k) items[k] = headed[k].item;
}

// A path's three ranks (province, region, zone) as a key of a hash table.
struct PathHash {
    std::size_t operator()(const std::array<std::uint32_t, 3>& path) const {
        return (std::size_t{path[0]} * 0x9E3779B97F4A7C15u) ^ (std::size_t{path[1]} * 0xC2B2AE3D27D4EB4Fu) ^ path[2];
    }
};

}  // namespace

PlaceSearch::FoldedBytes PlaceSearch::FoldedAsKept(std::uint32_t number) const {
    if (!mFoldedApart.Has(number)) return {mNames[number], true};
    return {mFoldedApartTexts[mFoldedApart.CountBelow(number)], false};
}

std::string_view PlaceSearch::FoldedName(std::uint32_t number, std::string& buffer) const {
    const FoldedBytes kept = FoldedAsKept(number);
    if (!kept.toLower) return kept.bytes;
    LowerAsciiInto(kept.bytes, buffer);
    return buffer;
}

// Made in the order that keeps the least at once: what the search keeps grows step by step, and each step's
// scratch goes before the next.
PlaceSearch::PlaceSearch(const Places& places) : mNames(places.mNames.Viewed()) {
    const auto count = static_cast<std::size_t>(places.NameCount());
    const auto nameOf = [&places](Rank number) { return places.DistinctName(static_cast<int>(number)); };
    mFoldedApart = RankSet(count);
    {
        std::string lowered;
        for (Rank number = 0; number < count; ++number) {
            const std::string folded = Fold(nameOf(number));
            LowerAsciiInto(nameOf(number), lowered);
            if (folded == lowered) continue;
            mFoldedApart.Add(number);
            mFoldedApartTexts.Add(folded);
        }
        mFoldedApart.KeepCounts();
    }

    // The order of the lists. Names are numbered by code unit already, which breaks the last ties.
    mNameOfRank.resize(count);
    std::iota(mNameOfRank.begin(), mNameOfRank.end(), Rank{0});
    SortByFolded(
        mNameOfRank, [this](Rank number) { return FoldedAsKept(number); },
        [&](Rank a, Rank b) {
            const FoldedBytes x = FoldedAsKept(a);
            const FoldedBytes y = FoldedAsKept(b);
            if (const int order = CompareLowered(x.bytes, x.toLower, y.bytes, y.toLower); order != 0) return order < 0;
            if (const int order = ToLower(nameOf(a)).compare(ToLower(nameOf(b))); order != 0) return order < 0;
            return a < b;
        });

    {
        std::string buffer;
        std::size_t starts = 0;
        for (Rank rank = 0; rank < count; ++rank) starts += LaterWordStarts(Folded(rank, buffer)).size();
        mWordStarts.reserve(starts);
        for (Rank rank = 0; rank < count; ++rank)
            for (std::uint32_t offset : LaterWordStarts(Folded(rank, buffer))) mWordStarts.push_back({rank, offset});
        const auto fromWord = [this](const WordStart& start) { return FromWord(start); };
        SortByFolded(mWordStarts, fromWord, [this](const WordStart& a, const WordStart& b) {
            const FoldedBytes x = FromWord(a);
            const FoldedBytes y = FromWord(b);
            return CompareLowered(x.bytes, x.toLower, y.bytes, y.toLower) < 0;
        });
        mPieces = TrigramIndex(count, [this, &buffer](Rank rank) { return Folded(rank, buffer); });
        mNameHeads = TextHeads(count, [this](std::size_t rank) { return FoldedAsKept(mNameOfRank[rank]); });
        mWordStartHeads =
            TextHeads(mWordStarts.size(), [this](std::size_t start) { return FromWord(mWordStarts[start]); });
    }

    std::vector<Rank> rankOf(count);
    for (Rank rank = 0; rank < count; ++rank) rankOf[mNameOfRank[rank]] = rank;
    const auto rankAt = [&](int row, Level level) {
        return rankOf[static_cast<std::size_t>(places.NameNumber(row, level))];
    };

    // The names the upper levels hold, the empty one too, which a place's path may hold.
    std::vector<bool> upper(count);
    for (int row = 0; row < places.RowCount(); ++row)
        for (Level level : {Level::Zone, Level::Region, Level::Province}) upper[rankAt(row, level)] = true;
    for (Rank rank = 0; rank < count; ++rank)
        if (upper[rank]) mUppers.push_back(rank);
    const auto upperOf = [this](Rank rank) {
        return static_cast<std::uint32_t>(std::lower_bound(mUppers.begin(), mUppers.end(), rank) - mUppers.begin());
    };

    // Each non-empty name of an upper level, with the names above it of the row a pick of it starts from.
    for (Level level : {Level::Zone, Level::Region, Level::Province}) {
        std::vector<bool> present(count);
        for (int row = 0; row < places.RowCount(); ++row) present[rankAt(row, level)] = true;
        std::vector<UpperName>& names = mUpperNames[Ordinal(level)];
        for (Rank rank = 0; rank < count; ++rank) {
            const std::string_view name = nameOf(mNameOfRank[rank]);
            if (!present[rank] || name.empty()) continue;
            const int row = places.Index(level).RowAt(*places.FirstPosition(level, name));
            names.push_back(
                {rank, upperOf(rank), {upperOf(rankAt(row, Level::Zone)), upperOf(rankAt(row, Level::Region))}});
        }
    }

    // The places, each distinct row once, by city, then path: each row's city rank and path number as one number
    // (paths numbered ascending by province, region and zone), sorted, each once.
    {
        using PathRanks = std::array<Rank, 3>;  // province, region, zone
        const auto pathAt = [&](int row) {
            return PathRanks{rankAt(row, Level::Province), rankAt(row, Level::Region), rankAt(row, Level::Zone)};
        };
        std::unordered_map<PathRanks, std::uint32_t, PathHash> numbers;  // as met, then ascending
        for (int row = 0; row < places.RowCount(); ++row)
            numbers.try_emplace(pathAt(row), static_cast<std::uint32_t>(numbers.size()));
        std::vector<PathRanks> paths(numbers.size());
        for (const auto& [path, number] : numbers) paths[number] = path;
        std::sort(paths.begin(), paths.end());
        for (std::uint32_t number = 0; number < paths.size(); ++number) {
            numbers[paths[number]] = number;
            mPaths.push_back({{upperOf(paths[number][2]), upperOf(paths[number][1]), upperOf(paths[number][0])}});
        }
        mPlaces.resize(static_cast<std::size_t>(places.RowCount()));
        for (int row = 0; row < places.RowCount(); ++row)
            mPlaces[static_cast<std::size_t>(row)] = FirstOfCity(rankAt(row, Level::City)) | numbers.at(pathAt(row));
    }
    std::vector<Rank>().swap(rankOf);
    std::sort(mPlaces.begin(), mPlaces.end());
    mPlaces.erase(std::unique(mPlaces.begin(), mPlaces.end()), mPlaces.end());

    // Each path's places, ascending, one path after the other.
    mPathPlacesStart.assign(mPaths.size() + 1, 0);
    for (std::size_t place = 0; place < mPlaces.size(); ++place) ++mPathPlacesStart[PlacePath(place) + 1];
    for (std::size_t path = 1; path < mPathPlacesStart.size(); ++path)
        mPathPlacesStart[path] += mPathPlacesStart[path - 1];
    mPathPlaces.resize(mPlaces.size());
    std::vector<std::uint32_t> next(mPathPlacesStart.begin(), mPathPlacesStart.end() - 1);
    for (std::uint32_t place = 0; place < mPlaces.size(); ++place) mPathPlaces[next[PlacePath(place)]++] = place;
}

}  // namespace norvanta::data
