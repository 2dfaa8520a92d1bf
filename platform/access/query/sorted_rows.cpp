#include "platform/access/query/sorted_rows.h"

#include "platform/access/query/jet_functions.h"
#include "platform/access/query/ranks.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <numeric>
#include <stdexcept>
#include <string_view>

namespace norvanta::access::query {

namespace {

// Whether a value of type keeps its number (8 bytes): a text's or a blob's is 0.
bool KeepsNumber(int type) { return type == SQLITE_INTEGER || type == SQLITE_FLOAT; }

constexpr size_t kNumberBytes = 8;

// The value that starts at, and where the next starts.
const char* Decode(const char* at, RowValue& value) {
    value = RowValue();
    value.type = static_cast<unsigned char>(*at++);
    if (value.type == SQLITE_NULL) return at;
    if (KeepsNumber(value.type)) {
        std::memcpy(value.type == SQLITE_FLOAT ? static_cast<void*>(&value.real) : &value.integer, at, kNumberBytes);
        at += kNumberBytes;
    }
    uint32_t size = 0;
    std::memcpy(&size, at, sizeof size);
    value.bytes = std::string_view(at + sizeof size, size);
    return at + sizeof size + size;
}

// SQLite's order of kinds: NULL, numbers, texts, blobs.
int KindRank(int type) {
    switch (type) {
    case SQLITE_NULL: return 0;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return 1;
    case SQLITE_TEXT: return 2;
    default: return 3;
    }
}

template <typename T>
int Sign(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Two numbers by their value, an integer against a double as SQLite compares them (through long double).
int CompareNumbers(const RowValue& a, const RowValue& b) {
    if (a.type == SQLITE_INTEGER && b.type == SQLITE_INTEGER) return Sign(a.integer, b.integer);
    if (a.type == SQLITE_FLOAT && b.type == SQLITE_FLOAT) return Sign(a.real, b.real);
    const auto wide = [](const RowValue& v) {
        return v.type == SQLITE_INTEGER ? static_cast<long double>(v.integer) : static_cast<long double>(v.real);
    };
    return Sign(wide(a), wide(b));
}

int CompareValues(const RowValue& a, const RowValue& b) {
    const int kinds = Sign(KindRank(a.type), KindRank(b.type));
    if (kinds != 0) return kinds;
    switch (KindRank(a.type)) {
    case 0: return 0;
    case 1: return CompareNumbers(a, b);
    case 2: return CompareJetTexts(a.bytes, b.bytes);
    default: {
        const int bytes = std::memcmp(a.bytes.data(), b.bytes.data(), std::min(a.bytes.size(), b.bytes.size()));
        return bytes != 0 ? bytes : Sign(a.bytes.size(), b.bytes.size());
    }
    }
}

// Whether two values are the same value: of the same type, with the same number or the same bytes.
bool SameValue(const RowValue& a, const RowValue& b) {
    if (a.type != b.type) return false;
    switch (a.type) {
    case SQLITE_NULL: return true;
    case SQLITE_INTEGER: return a.integer == b.integer;
    case SQLITE_FLOAT: return std::memcmp(&a.real, &b.real, sizeof a.real) == 0;
    default: return a.bytes == b.bytes;
    }
}

// A hash of the value, alike for the same value (SameValue), its bits mixed so that numbers that differ only in
// their high bits (1.0, 2.0) do not fall on one slot of a table that looks at the low bits.
std::uint64_t HashOfValue(const RowValue& value) {
    std::uint64_t hash = static_cast<std::uint64_t>(value.type);
    if (value.type == SQLITE_INTEGER) hash = static_cast<std::uint64_t>(value.integer);
    if (value.type == SQLITE_FLOAT) std::memcpy(&hash, &value.real, sizeof hash);
    if (value.type == SQLITE_TEXT || value.type == SQLITE_BLOB) hash += std::hash<std::string_view>()(value.bytes);
    hash = (hash ^ hash >> 33) * 0xFF51AFD7ED558CCDull;
    return hash ^ hash >> 33;
}

}  // namespace

SortedRows::SortedRows(size_t columns, std::vector<size_t> terms, std::vector<bool> descending)
    : mColumns(columns), mTerms(std::move(terms)), mDescending(std::move(descending)) {
    if (mTerms.size() != mDescending.size()) throw std::logic_error("SortedRows: terms and their orders differ");
}

// The row's room is made once and its values copied in, rather than appended a piece at a time: 77 rather than 124
// million instructions for the rows of 150,000 places (callgrind, qryPrgmTutte).
void SortedRows::Add(std::span<const RowValue> row) {
    if (row.size() < mColumns || std::any_of(mTerms.begin(), mTerms.end(), [&](size_t t) { return t >= row.size(); }))
        throw std::logic_error("SortedRows: a row of " + std::to_string(row.size()) + " values");
    const auto sizeOf = [](const RowValue& value) {
        return 1 + (KeepsNumber(value.type) ? kNumberBytes : 0) +
               (value.type == SQLITE_NULL ? 0 : 4 + value.bytes.size());
    };
    size_t size = 0;
    for (size_t c = 0; c < mColumns; ++c) size += sizeOf(row[c]);
    for (const size_t t : mTerms) size += sizeOf(row[t]);
    char* at = mBlocks.Room(size);
    const auto put = [&](const RowValue& value) {
        *at++ = static_cast<char>(value.type);
        if (value.type == SQLITE_NULL) return;
        if (KeepsNumber(value.type)) {
            std::memcpy(at, value.type == SQLITE_FLOAT ? static_cast<const void*>(&value.real) : &value.integer,
                        kNumberBytes);
            at += kNumberBytes;
        }
        const auto bytes = static_cast<uint32_t>(value.bytes.size());
        std::memcpy(at, &bytes, sizeof bytes);
        if (bytes > 0) std::memcpy(at + sizeof bytes, value.bytes.data(), bytes);
        at += sizeof bytes + bytes;
    };
    Row added{at, nullptr};
    for (size_t c = 0; c < mColumns; ++c) put(row[c]);
    added.terms = at;
    for (const size_t t : mTerms) put(row[t]);
    mRows.push_back(added);
}

int SortedRows::CompareAfterFirst(const Row& a, const Row& b) const {
    RowValue x, y;
    const char* atA = Decode(a.terms, x);
    const char* atB = Decode(b.terms, y);
    for (size_t t = 1; t < mDescending.size(); ++t) {
        atA = Decode(atA, x);
        atB = Decode(atB, y);
        if (const int c = CompareValues(x, y); c != 0) return mDescending[t] ? -c : c;
    }
    return 0;
}

std::vector<uint32_t> SortedRows::NumberFirstTerms(std::vector<RowValue>& distinct) const {
    size_t slots = 16;
    while (slots < 2 * mRows.size()) slots *= 2;
    constexpr uint32_t kFree = UINT32_MAX;
    std::vector<uint32_t> numberAt(slots, kFree);
    std::vector<uint32_t> numbers(mRows.size());
    RowValue first, previous;
    for (size_t r = 0; r < mRows.size(); ++r) {
        Decode(mRows[r].terms, first);
        // Rows come in runs of the same value, those a join looked up by it, which need no look-up in the table:
        // 1,549 rather than 1,564 million instructions for the whole helper at 150,000 places (callgrind).
        if (r > 0 && SameValue(first, previous)) {
            numbers[r] = numbers[r - 1];
            continue;
        }
        previous = first;
        size_t at = HashOfValue(first) & (slots - 1);
        while (numberAt[at] != kFree && !SameValue(distinct[numberAt[at]], first)) at = (at + 1) & (slots - 1);
        if (numberAt[at] == kFree) {
            numberAt[at] = static_cast<uint32_t>(distinct.size());
            distinct.push_back(first);
        }
        numbers[r] = numberAt[at];
    }
    return numbers;
}

// The rows are put in order by the rank of their first term among the distinct first terms, each of which is
// compared with the others once (query/ranks.h), and by their other terms only where the first are alike. The rows
// of 150,000 places, by a dozen provinces, sort in 21 rather than 197 million instructions; the whole helper takes
// 1,549 rather than 1,727 million at 150,000 places, 98.7 rather than 107.3 at 9,000 (callgrind, qryPrgmTutte), and
// 184 rather than 199 ms of the processor at 150,000 places (medians of 21 runs in turn).
void SortedRows::Sort() {
    mOrder.resize(mRows.size());
    std::iota(mOrder.begin(), mOrder.end(), size_t{0});
    if (mDescending.empty()) return;
    std::vector<RowValue> distinct;
    const std::vector<uint32_t> numbers = NumberFirstTerms(distinct);
    const std::vector<uint32_t> rankOf = RanksOf(static_cast<uint32_t>(distinct.size()), [&](uint32_t a, uint32_t b) {
        return CompareValues(distinct[a], distinct[b]);
    });
    const uint32_t last = rankOf.empty() ? 0 : *std::max_element(rankOf.begin(), rankOf.end());
    std::vector<uint32_t> ranks(mRows.size());
    for (size_t r = 0; r < mRows.size(); ++r)
        ranks[r] = mDescending.front() ? last - rankOf[numbers[r]] : rankOf[numbers[r]];
    OrderByRanks(mOrder, ranks, last + 1);
    if (mDescending.size() == 1) return;
    for (size_t start = 0, end = 0; start < mOrder.size(); start = end) {
        for (end = start + 1; end < mOrder.size() && ranks[mOrder[end]] == ranks[mOrder[start]];) ++end;
        std::stable_sort(mOrder.begin() + static_cast<long>(start), mOrder.begin() + static_cast<long>(end),
                         [&](size_t a, size_t b) { return CompareAfterFirst(mRows[a], mRows[b]) < 0; });
    }
}

void SortedRows::Read(size_t r, std::vector<RowValue>& row) const {
    row.resize(mColumns);
    const char* at = mRows[mOrder.at(r)].values;
    for (RowValue& value : row) at = Decode(at, value);
}

}  // namespace norvanta::access::query
