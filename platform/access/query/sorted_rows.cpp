#include "platform/access/query/sorted_rows.h"

#include "platform/access/query/jet_functions.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace norvanta::access::query {

namespace {

void Append(std::string& bytes, const void* value, size_t size) { bytes.append(static_cast<const char*>(value), size); }

// The value that starts at, and where the next starts.
const char* Decode(const char* at, RowValue& value) {
    value = RowValue();
    value.type = static_cast<unsigned char>(*at++);
    if (value.type == SQLITE_NULL) return at;
    if (value.type == SQLITE_FLOAT)
        std::memcpy(&value.real, at, sizeof value.real);
    else
        std::memcpy(&value.integer, at, sizeof value.integer);
    uint32_t size = 0;
    std::memcpy(&size, at + 8, sizeof size);
    value.bytes = std::string_view(at + 12, size);
    return at + 12 + size;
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

}  // namespace

SortedRows::SortedRows(size_t columns, std::vector<bool> descending)
    : mColumns(columns), mDescending(std::move(descending)) {}

void SortedRows::Add(std::span<const RowValue> row) {
    if (row.size() != mColumns + mDescending.size())
        throw std::logic_error("SortedRows: a row of " + std::to_string(row.size()) + " values");
    Row added{mBytes.size(), 0};
    for (size_t v = 0; v < row.size(); ++v) {
        if (v == mColumns) added.terms = mBytes.size();
        const RowValue& value = row[v];
        mBytes += static_cast<char>(value.type);
        if (value.type == SQLITE_NULL) continue;
        if (value.type == SQLITE_FLOAT)
            Append(mBytes, &value.real, sizeof value.real);
        else
            Append(mBytes, &value.integer, sizeof value.integer);
        const auto size = static_cast<uint32_t>(value.bytes.size());
        Append(mBytes, &size, sizeof size);
        mBytes += value.bytes;
    }
    if (mDescending.empty()) added.terms = mBytes.size();
    mRows.push_back(added);
}

int SortedRows::Compare(const Row& a, const Row& b) const {
    const char* atA = mBytes.data() + a.terms;
    const char* atB = mBytes.data() + b.terms;
    RowValue x, y;
    for (const bool descending : mDescending) {
        atA = Decode(atA, x);
        atB = Decode(atB, y);
        if (const int c = CompareValues(x, y); c != 0) return descending ? -c : c;
    }
    return 0;
}

void SortedRows::Sort() {
    std::stable_sort(mRows.begin(), mRows.end(), [this](const Row& a, const Row& b) { return Compare(a, b) < 0; });
}

void SortedRows::Read(size_t r, std::vector<RowValue>& row) const {
    row.resize(mColumns);
    const char* at = mBytes.data() + mRows[r].values;
    for (RowValue& value : row) at = Decode(at, value);
}

}  // namespace norvanta::access::query
