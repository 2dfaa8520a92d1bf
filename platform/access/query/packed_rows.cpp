#include "platform/access/query/packed_rows.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace norvanta::access::query {

namespace {

bool KeepsNumber(int type) { return type == SQLITE_INTEGER || type == SQLITE_FLOAT; }

constexpr std::size_t kNumberBytes = 8;

}  // namespace

void PackedRows::Add(std::span<const RowValue> row) {
    mRow.clear();
    const auto put = [this](const void* bytes, std::size_t size) {
        const auto* begin = static_cast<const char*>(bytes);
        mRow.insert(mRow.end(), begin, begin + size);
    };
    for (const RowValue& value : row) {
        mRow.push_back(static_cast<char>(value.type));
        if (value.type == SQLITE_NULL) continue;
        if (KeepsNumber(value.type))
            put(value.type == SQLITE_FLOAT ? static_cast<const void*>(&value.real) : &value.integer, kNumberBytes);
        const auto size = static_cast<std::uint32_t>(value.bytes.size());
        put(&size, sizeof size);
        put(value.bytes.data(), size);
    }
    mRows.Add(std::string_view(mRow.data(), mRow.size()));
}

void PackedRows::Read(std::size_t r, std::vector<RowValue>& row) const {
    const std::string_view bytes = mRows[r];
    row.clear();
    for (std::size_t at = 0; at < bytes.size();) {
        RowValue& value = row.emplace_back();
        value.type = static_cast<unsigned char>(bytes[at++]);
        if (value.type == SQLITE_NULL) continue;
        if (KeepsNumber(value.type)) {
            std::memcpy(value.type == SQLITE_FLOAT ? static_cast<void*>(&value.real) : &value.integer, &bytes[at],
                        kNumberBytes);
            at += kNumberBytes;
        }
        std::uint32_t size = 0;
        std::memcpy(&size, &bytes[at], sizeof size);
        value.bytes = bytes.substr(at + sizeof size, size);
        at += sizeof size + size;
    }
}

}  // namespace norvanta::access::query
