#include "platform/access/query/sorted_rows.h"

#include "data/name_table.h"
#include "data/sorting.h"
#include "platform/access/query/jet_functions.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <string>
#include <string_view>

namespace norvanta::access::query {

namespace {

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

// The key by which two values are the same value: of the same type, with the same number or the same bytes.
void AppendSameValueKey(const RowValue& value, std::string& key) {
    key += static_cast<char>(value.type);
    if (value.type == SQLITE_INTEGER) key.append(reinterpret_cast<const char*>(&value.integer), sizeof value.integer);
    if (value.type == SQLITE_FLOAT) key.append(reinterpret_cast<const char*>(&value.real), sizeof value.real);
    if (value.type == SQLITE_TEXT || value.type == SQLITE_BLOB) key += value.bytes;
}

// The ranks of count values, numbered from 0, by compare(a, b) of their numbers (below 0, 0 or above 0 as value a
// comes before value b, is alike to it, or after it): 0 for the first in order, alike values alike.
template <typename Compare>
std::vector<std::uint32_t> RanksOf(std::uint32_t count, Compare compare) {
    std::vector<std::uint32_t> byOrder(count);
    std::iota(byOrder.begin(), byOrder.end(), std::uint32_t{0});
    std::sort(byOrder.begin(), byOrder.end(), [&](std::uint32_t a, std::uint32_t b) { return compare(a, b) < 0; });
    std::vector<std::uint32_t> rankOf(count);
    std::uint32_t rank = 0;
    for (std::size_t i = 1; i < byOrder.size(); ++i) {
        if (compare(byOrder[i - 1], byOrder[i]) != 0) ++rank;
        rankOf[byOrder[i]] = rank;
    }
    return rankOf;
}

}  // namespace

SortedRows::SortedRows(std::size_t columns, std::vector<std::size_t> terms, std::vector<bool> descending)
    : mColumns(columns), mTerms(std::move(terms)), mDescending(std::move(descending)) {
    if (mTerms.size() != mDescending.size()) throw std::logic_error("SortedRows: terms and their orders differ");
}

void SortedRows::Add(std::span<const RowValue> row) {
    if (row.size() < mColumns ||
        std::any_of(mTerms.begin(), mTerms.end(), [&](std::size_t t) { return t >= row.size(); }))
        throw std::logic_error("SortedRows: a row of " + std::to_string(row.size()) + " values");
    if (!mTerms.empty()) {
        mKey.clear();
        AppendSameValueKey(row[mTerms.front()], mKey);
        mFirstTermOf.push_back(mFirstTerms.Add(mKey));
        if (mFirstTermOf.back() == mFirstMetIn.size()) mFirstMetIn.push_back(Count());
    }
    mRows.Add(row);
}

int SortedRows::CompareAfterFirst(std::size_t a, std::size_t b) const {
    for (std::size_t t = 1; t < mTerms.size(); ++t)
        if (const int c = CompareValues(mRows.Value(a, mTerms[t]), mRows.Value(b, mTerms[t])); c != 0)
            return mDescending[t] ? -c : c;
    return 0;
}

// The rows are put in order by the rank of their first term among the distinct first terms, each of which is
// compared with the others once, and by their other terms only where the first are alike, rather than by comparing
// the rows' terms: qryPrgmTutte takes 1,311 rather than 2,031 million instructions (callgrind, the helper's work,
// placesB grown to 150,000 places).
void SortedRows::Sort() {
    mOrder.resize(Count());
    std::iota(mOrder.begin(), mOrder.end(), std::size_t{0});
    if (mTerms.empty()) return;
    std::vector<RowValue> distinct;
    for (const std::size_t r : mFirstMetIn) distinct.push_back(mRows.Value(r, mTerms.front()));
    const std::vector<std::uint32_t> rankOf =
        RanksOf(static_cast<std::uint32_t>(distinct.size()),
                [&](std::uint32_t a, std::uint32_t b) { return CompareValues(distinct[a], distinct[b]); });
    const std::uint32_t last = rankOf.empty() ? 0 : *std::max_element(rankOf.begin(), rankOf.end());
    std::vector<std::uint32_t> ranks(Count());
    for (std::size_t r = 0; r < Count(); ++r)
        ranks[r] = mDescending.front() ? last - rankOf[mFirstTermOf[r]] : rankOf[mFirstTermOf[r]];
    mOrder = data::CountingSort(
        mOrder, [&](std::size_t r) { return ranks[r]; }, std::size_t{last} + 1);
    if (mTerms.size() == 1) return;
    for (std::size_t start = 0, end = 0; start < mOrder.size(); start = end) {
        for (end = start + 1; end < mOrder.size() && ranks[mOrder[end]] == ranks[mOrder[start]];) ++end;
        std::stable_sort(mOrder.begin() + static_cast<long>(start), mOrder.begin() + static_cast<long>(end),
                         [&](std::size_t a, std::size_t b) { return CompareAfterFirst(a, b) < 0; });
    }
}

void SortedRows::Read(std::size_t r, std::vector<RowValue>& row) const {
    mRows.Read(mOrder.at(r), row);
    row.resize(mColumns);
}

}  // namespace norvanta::access::query
