// Rows kept as a database gave them, NULL as NULL, in little more memory than their bytes, so that they can be
// written once the reading is over: a database's read has a deadline, and the writing is no part of it.
#pragma once

#include "data/row_sink.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace norvanta::mkdb {

class KeptRows final : public data::RowSink {
public:
    void Add(const data::PlaceValues& values) override;
    // Hands sink every row kept, in order; throws what sink throws.
    void HandTo(data::RowSink& sink) const;

private:
    static constexpr std::uint32_t kNull = UINT32_MAX;  // no name is that long (data::kMaxNameBytes)

    std::string mBytes;                                    // every value's bytes, one after another
    std::vector<std::uint32_t> mLengths;                   // each value's length, four a row, or kNull
    std::vector<std::optional<data::Coordinates>> mWhere;  // each row's
};

}  // namespace norvanta::mkdb
