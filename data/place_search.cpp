#include "data/place_search.h"

#include "data/text.h"

#include <utf8proc.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <stdexcept>

namespace norvanta::data {

namespace {

// Whether the code point is a letter or a digit: what words are made of.
bool IsWordCharacter(utf8proc_int32_t codePoint) {
    if (codePoint < 0x80)
        return (codePoint >= 'a' && codePoint <= 'z') || (codePoint >= 'A' && codePoint <= 'Z') ||
               (codePoint >= '0' && codePoint <= '9');
    const utf8proc_category_t category = utf8proc_category(codePoint);
    return (category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO) ||
           (category >= UTF8PROC_CATEGORY_ND && category <= UTF8PROC_CATEGORY_NO);
}

// Where the words of a folded text start, after its first character: each letter or digit that follows something
// else (a space, an apostrophe, a hyphen).
std::vector<std::uint32_t> LaterWordStarts(std::string_view folded) {
    std::vector<std::uint32_t> starts;
    bool afterWordCharacter = true;
    for (std::size_t at = 0; at < folded.size();) {
        const std::size_t start = at;
        const std::optional<char32_t> codePoint = NextCodePoint(folded, at);
        const bool wordCharacter = codePoint && IsWordCharacter(static_cast<utf8proc_int32_t>(*codePoint));
        if (wordCharacter && !afterWordCharacter) starts.push_back(static_cast<std::uint32_t>(start));
        afterWordCharacter = wordCharacter;
    }
    return starts;
}

}  // namespace

PlaceSearch::PlaceSearch(const Places& places) {
    const auto count = static_cast<std::size_t>(places.NameCount());
    const auto nameOf = [&places](Rank number) { return places.DistinctName(static_cast<int>(number)); };
    // Every name folded, by number, into one block: a string each would cost more than the names themselves.
    mFoldedStart.reserve(count + 1);
    for (Rank number = 0; number < count; ++number) {
        const std::string text = Fold(nameOf(number));
        if (mFolded.size() + text.size() > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("the folded names take more than 4 GB");
        mFoldedStart.push_back(static_cast<std::uint32_t>(mFolded.size()));
        mFolded += text;
    }
    mFoldedStart.push_back(static_cast<std::uint32_t>(mFolded.size()));
    mFolded.shrink_to_fit();

    // The order of the lists. Names are numbered by code unit already, which breaks the last ties.
    mNameOfRank.resize(count);
    std::iota(mNameOfRank.begin(), mNameOfRank.end(), Rank{0});
    const auto foldedOf = [this](Rank number) {
        return std::string_view(mFolded).substr(mFoldedStart[number], mFoldedStart[number + 1] - mFoldedStart[number]);
    };
    std::sort(mNameOfRank.begin(), mNameOfRank.end(), [&](Rank a, Rank b) {
        if (const int order = foldedOf(a).compare(foldedOf(b)); order != 0) return order < 0;
        if (const int order = ToLower(nameOf(a)).compare(ToLower(nameOf(b))); order != 0) return order < 0;
        return a < b;
    });
    std::vector<Rank> rankOf(count);
    for (Rank rank = 0; rank < count; ++rank) rankOf[mNameOfRank[rank]] = rank;

    for (Rank rank = 0; rank < count; ++rank)
        for (std::uint32_t offset : LaterWordStarts(Folded(rank))) mWordStarts.push_back({rank, offset});
    mWordStarts.shrink_to_fit();
    mPieces = TrigramIndex(count, [this](Rank rank) { return Folded(rank); });
    std::sort(mWordStarts.begin(), mWordStarts.end(), [this](const WordStart& a, const WordStart& b) {
        return Folded(a.rank).substr(a.offset) < Folded(b.rank).substr(b.offset);
    });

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

    // The places, each distinct row once, by city, then province, region and zone.
    std::vector<std::array<Rank, 4>> rows(static_cast<std::size_t>(places.RowCount()));
    for (int row = 0; row < places.RowCount(); ++row)
        rows[static_cast<std::size_t>(row)] = {rankAt(row, Level::City), rankAt(row, Level::Province),
                                               rankAt(row, Level::Region), rankAt(row, Level::Zone)};
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<std::array<Rank, 3>> paths;  // province, region, zone
    for (const auto& row : rows) paths.push_back({row[1], row[2], row[3]});
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    for (const auto& path : paths) mPaths.push_back({{upperOf(path[2]), upperOf(path[1]), upperOf(path[0])}});
    mPlaceCity.reserve(rows.size());
    mPlacePath.reserve(rows.size());
    for (const auto& row : rows) {
        const std::array<Rank, 3> path{row[1], row[2], row[3]};
        mPlaceCity.push_back(row[0]);
        mPlacePath.push_back(
            static_cast<std::uint32_t>(std::lower_bound(paths.begin(), paths.end(), path) - paths.begin()));
    }

    // Each path's places, ascending, one path after the other.
    mPathPlacesStart.assign(mPaths.size() + 1, 0);
    for (std::uint32_t path : mPlacePath) ++mPathPlacesStart[path + 1];
    for (std::size_t path = 1; path < mPathPlacesStart.size(); ++path)
        mPathPlacesStart[path] += mPathPlacesStart[path - 1];
    mPathPlaces.resize(mPlacePath.size());
    std::vector<std::uint32_t> next(mPathPlacesStart.begin(), mPathPlacesStart.end() - 1);
    for (std::uint32_t place = 0; place < mPlacePath.size(); ++place) mPathPlaces[next[mPlacePath[place]]++] = place;
}

}  // namespace norvanta::data
