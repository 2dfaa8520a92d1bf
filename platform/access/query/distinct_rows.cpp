#include "platform/access/query/distinct_rows.h"

#include "platform/access/query/equality_key.h"

namespace norvanta::access::query {

bool DistinctRows::IsNew(std::span<const RowValue> row) {
    // The leading texts that the last row held too keep their part of its key (distinct_rows.h says why).
    std::size_t column = 0;
    while (column < mLeadingTexts && column < row.size() && row[column].type == SQLITE_TEXT &&
           row[column].bytes == mLastTexts[column])
        ++column;
    mKey.resize(column == 0 ? 0 : mKeyEnds[column - 1]);
    mLeadingTexts = column;
    if (mKeyEnds.size() < row.size()) {
        mKeyEnds.resize(row.size());
        mLastTexts.resize(row.size());
    }
    for (; column < row.size(); ++column) {
        AppendEqualityKey(row[column], mKey);
        if (row[column].type == SQLITE_TEXT && mLeadingTexts == column) mLastTexts[mLeadingTexts++] = row[column].bytes;
        mKeyEnds[column] = mKey.size();
    }
    const std::size_t seen = mKeys.Size();
    return mKeys.Add(mKey) == seen;
}

}  // namespace norvanta::access::query
