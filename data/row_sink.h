// Where a reader hands the rows of the stored query, one at a time, in the query's order: the place model's
// builder takes them as names, a converter may keep them as they are. Rows stream, so that no reader holds a
// whole file's rows as texts at once.
#pragma once

#include "data/place_row.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace norvanta::data {

// One row's values, zone to city: bytes as stored, not yet checked as UTF-8; nullopt for NULL; and where the place
// is, when the source says (readers hand over only coordinates on the earth: IsOnEarth). The views are valid only
// during the call that hands them over.
using PlaceValues = RowOf<std::string_view>;

class RowSink {
public:
    virtual ~RowSink() = default;
    // Takes the next row. May throw (a LoadError for a source past a bound), which ends the reading.
    virtual void Add(const PlaceValues& values) = 0;
};

// Keeps every row as it came, NULL as NULL, for callers that need the rows themselves.
class RowCollector final : public RowSink {
public:
    void Add(const PlaceValues& values) override {
        PlaceRow& row = mRows.emplace_back();
        for (std::size_t level = 0; level < values.size(); ++level)
            if (values[level]) row[level].emplace(*values[level]);
        row.where = values.where;
    }
    const std::vector<PlaceRow>& Rows() const { return mRows; }
    std::vector<PlaceRow> TakeRows() { return std::move(mRows); }

private:
    std::vector<PlaceRow> mRows;
};

// The values of a row kept in memory, as a reader would hand them over.
inline PlaceValues ValuesOf(const PlaceRow& row) {
    PlaceValues values;
    for (std::size_t level = 0; level < row.size(); ++level)
        if (row[level]) values[level] = *row[level];
    values.where = row.where;
    return values;
}

}  // namespace norvanta::data
