#include "data/places_builder.h"

#include "data/short_bytes.h"
#include "data/text.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>

namespace norvanta::data {

namespace {

// A value that is already a name as it stands: valid UTF-8 without U+0000, as most are. Most are ASCII too, told
// inline from words of bytes: Add takes the world's 148,038 places in 151.2 M instructions instead of 170.6 M
// searching each value for U+0000, then calling the UTF-8 check (callgrind).
bool IsName(std::string_view value) {
    return IsAsciiWithoutNul(value) || (value.find('\0') == std::string_view::npos && IsValidUtf8(value));
}

}  // namespace

// Rows come mostly grouped by zone, region and province, so a value equal to the one above it takes that name's
// number without a look-up (equal values are equal names); any other value is looked up, and copied only when new.
// The look-ups of a row are asked for a few rows ahead (NameTable::Expect): at a million places, whose cities are
// nearly all new names, the thread that builds the model then spends 360 ms of processor time instead of 446 (medians
// of 3, release build, loaded machine).
void PlacesBuilder::Add(std::span<const PlaceValues> rows) {
    constexpr std::size_t kAhead = 8;
    constexpr auto kCity = static_cast<std::uint8_t>(Ordinal(Level::City));
    const auto text = [&rows](std::size_t row, std::size_t level) {
        return rows[row][level].value_or(std::string_view());
    };
    // Whether the value lies under an equal one: the row above in rows, or for the first, the last row taken. Compared
    // inline (SameBytes), Add takes the world's 148,038 places in 134.9 M instructions instead of 144.7 M (callgrind).
    const auto repeats = [&](std::size_t row, std::size_t level) {
        if (row > 0) return SameBytes(text(row, level), text(row - 1, level));
        return !mRows.empty() && SameBytes(text(row, level), mMet.Text(mRows.back()[level]));
    };
    // Of rows ahead, by row modulo kAhead: which values repeat the one above (a bit for each level), and the others'
    // hashes. Each value is compared once: at 150,000 places Add takes 118 M instructions instead of 134 M comparing
    // again when the row's turn comes (callgrind); with the faster hash and UTF-8 check (name_table.cpp, text.cpp), at
    // a million places 275 ms of processor time instead of 318 (medians of 3, release build, loaded machine).
    std::array<std::uint8_t, kAhead> repeated;
    std::array<std::array<std::uint32_t, 4>, kAhead> hashes;
    const auto expect = [&](std::size_t row) {
        repeated[row % kAhead] = 0;
        for (std::size_t level = 0; level < 4; ++level) {
            if (repeats(row, level)) {
                repeated[row % kAhead] |= static_cast<std::uint8_t>(1u << level);
                continue;
            }
            const std::uint32_t hash = NameTable::HashOf(text(row, level));
            hashes[row % kAhead][level] = hash;
            mMet.Expect(hash);
        }
    };
    for (std::size_t row = 0; row < std::min(kAhead, rows.size()); ++row) expect(row);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (mRows.size() == static_cast<std::size_t>(std::numeric_limits<int>::max()))
            throw std::length_error("more than 2^31 - 1 places");
        Row names;
        for (std::size_t level = 0; level < 4; ++level) {
            if ((repeated[row % kAhead] >> level & 1u) != 0) {
                names[level] = mRows.back()[level];
                continue;
            }
            const std::size_t met = mMet.Size();
            if (IsName(text(row, level)))
                names[level] = mMet.Add(text(row, level), hashes[row % kAhead][level]);
            else
                names[level] = mMet.Add(NameOf(rows[row][level]));
            if (mMet.Size() != met) mSorter.Add(mMet.Text(names[level]), names[level]);
            // A value equal to the one above has the level noted already.
            if (level < kCity) {
                if (names[level] >= mWidest.size()) mWidest.resize(mMet.Size(), kCity);
                mWidest[names[level]] = std::min(mWidest[names[level]], static_cast<std::uint8_t>(level));
            }
        }
        mRows.push_back(names);
        if (const std::optional<Coordinates>& where = rows[row].where) {
            if (mWhere.empty()) mWhere.resize(mRows.size() - 1, Places::kNowhere);
            mWhere.push_back({ToSteps(where->latitude), ToSteps(where->longitude)});
        } else if (!mWhere.empty()) {
            mWhere.push_back(Places::kNowhere);
        }
        if (row + kAhead < rows.size()) expect(row + kAhead);
    }
}

void PlacesBuilder::Expect(std::size_t rows) {
    if (mRows.empty() || rows <= mRows.size()) return;
    // At most four names a row.
    const auto scaled = [&](std::size_t taken) { return std::min(taken * (rows / mRows.size()), 4 * rows); };
    // The lists get a quarter more room than the guess, which takes no memory until it is used: a guess a little
    // short would copy them all once more at the very end of the reading (at a million places the first batch
    // guesses 987,000 rows; with the room, the building thread works 122 ms of processor time after the last row
    // instead of 139, medians of 5 launches, perf, release build). The name table, whose slots are all used, is
    // made for the guess (NameTable::Reserve).
    mRows.reserve(rows + rows / 4);
    if (!mWhere.empty()) mWhere.reserve(rows + rows / 4);
    mMet.Reserve(scaled(mMet.Size()), scaled(mMet.Bytes()));
    mSorter.Reserve(scaled(mMet.Size()) * 5 / 4);
}

// The names' order is mostly worked out by then: each name was filed (NameSorter) as it was first met, beside the
// reading. At a million places the building thread's work after the last row falls from 171-185 ms of processor
// time to 116-133 (the names sorted from their texts at the end on two threads, then merged; 3 launches each, perf,
// release build, loaded machine).
Places PlacesBuilder::Build() && {
    SortedNames sorted = std::move(mSorter).Sort(mMet.TakeTexts(), mRows);
    Places places(std::move(sorted.texts), std::move(mRows), sorted.numberOf, mWidest, std::move(mWhere));
    mRows = {};
    mWidest = {};
    mWhere = {};
    return places;
}

}  // namespace norvanta::data
