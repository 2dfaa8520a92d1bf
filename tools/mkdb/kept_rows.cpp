/*
 * Add appends each value's bytes to one string and its length, or kNull for NULL, to a parallel
 * vector. HandTo walks the lengths a row at a time, cutting views out of the bytes at a running
 * offset. The views point into mBytes.
 */
#include "tools/mkdb/kept_rows.h"

namespace norvanta::mkdb {

void KeptRows::Add(const data::PlaceValues& values) {
    for (const std::optional<std::string_view>& value : values) {
        mLengths.push_back(value ? static_cast<std::uint32_t>(value->size()) : kNull);
        if (value) mBytes.append(*value);
    }
    mWhere.push_back(values.where);
}

void KeptRows::HandTo(data::RowSink& sink) const {
    std::size_t at = 0;
    data::PlaceValues values;
    // Steps one row at a time. The row's index is value divided by the row size, which picks its
    // where.
    for (std::size_t value = 0; value < mLengths.size(); value += values.size()) {
        for (std::size_t level = 0; level < values.size(); ++level) {
            const std::uint32_t length = mLengths[value + level];
            if (length == kNull) {
                values[level].reset();
                continue;
            }
            values[level] = std::string_view(mBytes).substr(at, length);
            at += length;
        }
        values.where = mWhere[value / values.size()];
        sink.Add(values);
    }
}

}  // namespace norvanta::mkdb
