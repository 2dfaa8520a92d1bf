/*
 * Keeps rows of SQLite values each packed into one byte string in mRows, and unpacks them again.
 * Each value is one type byte. A non-NULL value then holds the 8 bytes of its integer or double
 * when it is a number, followed by a 4-byte length and that many bytes of value.bytes. Add builds
 * the row in mRow before storing it. Read unpacks a whole row; Value decodes from the start of the
 * row up to the column it needs.
 */
#include "platform/access/query/packed_rows.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace norvanta::access::query {

namespace {

bool KeepsNumber(int type) { return type == SQLITE_INTEGER || type == SQLITE_FLOAT; }

constexpr std::size_t kNumberBytes = 8;

}  // namespace

// The row's room is made once and its values copied in, rather than appended a piece at a time.
void PackedRows::Add(std::span<const RowValue> row) {
    // For example, a NULL, an integer with no bytes and the text "abc" take 3 + (8 + 4 + 0) + (4 +
    // 3) = 22 bytes.
    std::size_t size = row.size();  // each value's type
    for (const RowValue& value : row)
        if (value.type != SQLITE_NULL)
            size += (KeepsNumber(value.type) ? kNumberBytes : 0) + sizeof(std::uint32_t) + value.bytes.size();
    mRow.resize(size);
    char* at = mRow.data();
    const auto put = [&at](const void* bytes, std::size_t count) {
        if (count > 0) std::memcpy(at, bytes, count);
        at += count;
    };
    for (const RowValue& value : row) {
        *at++ = static_cast<char>(value.type);
        if (value.type == SQLITE_NULL) continue;
        if (KeepsNumber(value.type))
            put(value.type == SQLITE_FLOAT ? static_cast<const void*>(&value.real) : &value.integer, kNumberBytes);
        const auto length = static_cast<std::uint32_t>(value.bytes.size());
        put(&length, sizeof length);
        put(value.bytes.data(), length);
    }
    mRows.Add(std::string_view(mRow.data(), size));
}

namespace {

// The value that starts at at of bytes, and where the next one starts.
std::size_t Decode(std::string_view bytes, std::size_t at, RowValue& value) {
    value = RowValue();
    // Read through unsigned char, so the type comes back as the value Add wrote.
    value.type = static_cast<unsigned char>(bytes[at++]);
    if (value.type == SQLITE_NULL) return at;
    if (KeepsNumber(value.type)) {
        std::memcpy(value.type == SQLITE_FLOAT ? static_cast<void*>(&value.real) : &value.integer, &bytes[at],
                    kNumberBytes);
        at += kNumberBytes;
    }
    std::uint32_t size = 0;
    std::memcpy(&size, &bytes[at], sizeof size);
    value.bytes = bytes.substr(at + sizeof size, size);
    return at + sizeof size + size;
}

}  // namespace

void PackedRows::Read(std::size_t r, std::vector<RowValue>& row) const {
    const std::string_view bytes = mRows[r];
    row.clear();
    // The row ends where its bytes do, so a row's column count is never stored; it follows from
    // decoding.
    for (std::size_t at = 0; at < bytes.size();) at = Decode(bytes, at, row.emplace_back());
}

RowValue PackedRows::Value(std::size_t r, std::size_t column) const {
    const std::string_view bytes = mRows[r];
    RowValue value;
    std::size_t at = 0;
    // Each Decode overwrites value, so only the last one survives. The cost grows with column, and
    // a column past the row's end throws std::out_of_range.
    for (std::size_t c = 0; c <= column; ++c) {
        if (at >= bytes.size()) throw std::out_of_range("PackedRows: no such column");
        at = Decode(bytes, at, value);
    }
    return value;
}

}  // namespace norvanta::access::query
