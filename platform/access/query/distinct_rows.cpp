#include "platform/access/query/distinct_rows.h"

#include "platform/access/query/bytes_hash.h"
#include "platform/access/query/jet_functions.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace norvanta::access::query {

namespace {

void Append(std::string& key, char kind, const void* bytes, size_t size) {
    key += kind;
    const auto length = static_cast<uint32_t>(size);
    key.append(reinterpret_cast<const char*>(&length), sizeof length);
    key.append(static_cast<const char*>(bytes), size);
}

// Whether number is whole and within what an integer holds: then it is that integer, as for SQLite 1.0 = 1.
bool IsWhole(double number, sqlite3_int64& whole) {
    if (!(number >= -9.2e18 && number <= 9.2e18)) return false;
    whole = static_cast<sqlite3_int64>(number);
    return static_cast<double>(whole) == number;
}

}  // namespace

bool DistinctRows::IsNew(std::span<const RowValue> row) {
    // The leading texts that the last row held too keep their part of its key (distinct_rows.h says why).
    size_t column = 0;
    while (column < mLeadingTexts && column < row.size() && row[column].type == SQLITE_TEXT &&
           row[column].bytes == mLastTexts[column])
        ++column;
    std::string& key = mKey;
    key.resize(column == 0 ? 0 : mKeyEnds[column - 1]);
    mLeadingTexts = column;
    if (mKeyEnds.size() < row.size()) {
        mKeyEnds.resize(row.size());
        mLastTexts.resize(row.size());
    }
    for (; column < row.size(); ++column) {
        const RowValue& value = row[column];
        switch (value.type) {
        case SQLITE_NULL: key += 'N'; break;
        case SQLITE_INTEGER: Append(key, 'I', &value.integer, sizeof value.integer); break;
        case SQLITE_FLOAT: {
            sqlite3_int64 whole = 0;
            if (IsWhole(value.real, whole))
                Append(key, 'I', &whole, sizeof whole);
            else
                Append(key, 'F', &value.real, sizeof value.real);
            break;
        }
        case SQLITE_TEXT:
            // Ended by a byte no key holds, rather than led by its length, which is not known before.
            key += 'T';
            AppendJetEqualityKey(value.bytes, key);
            key += '\xFF';
            if (mLeadingTexts == column) mLastTexts[mLeadingTexts++] = value.bytes;
            break;
        default: Append(key, 'B', value.bytes.data(), value.bytes.size()); break;
        }
        mKeyEnds[column] = key.size();
    }
    return Insert(key);
}

bool DistinctRows::Insert(std::string_view key) {
    if (4 * (mCount + 1) > 3 * mSlots.size()) Grow();
    const auto hash = static_cast<std::uint32_t>(HashBytes(key));
    const std::size_t mask = mSlots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        Slot& slot = mSlots[at];
        if (!slot.key) {
            char* kept = mKeys.Room(key.size());
            std::memcpy(kept, key.data(), key.size());
            slot = {kept, static_cast<std::uint32_t>(key.size()), hash};
            ++mCount;
            return true;
        }
        if (slot.hash == hash && std::string_view(slot.key, slot.size) == key) return false;
    }
}

void DistinctRows::Grow() {
    std::vector<Slot> slots(std::max<std::size_t>(1024, 2 * mSlots.size()));
    const std::size_t mask = slots.size() - 1;
    for (const Slot& slot : mSlots) {
        if (!slot.key) continue;
        std::size_t at = slot.hash & mask;
        while (slots[at].key) at = (at + 1) & mask;
        slots[at] = slot;
    }
    mSlots = std::move(slots);
}

}  // namespace norvanta::access::query
