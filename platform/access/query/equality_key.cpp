#include "platform/access/query/equality_key.h"

#include "platform/access/query/jet_functions.h"

#include <cstdint>

namespace norvanta::access::query {

namespace {

void Append(std::string& key, char kind, const void* bytes, std::size_t size) {
    key += kind;
    const auto length = static_cast<std::uint32_t>(size);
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

void AppendEqualityKey(const RowValue& value, std::string& key) {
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
        // Ended by a byte no key of a text holds, rather than led by its length, which is not known before.
        key += 'T';
        AppendJetEqualityKey(value.bytes, key);
        key += '\xFF';
        break;
    default: Append(key, 'B', value.bytes.data(), value.bytes.size()); break;
    }
}

}  // namespace norvanta::access::query
