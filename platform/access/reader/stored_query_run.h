// A stored query of an Access file run the way Access runs it: rebuilt from its MSysQueries rows, the tables it
// reads (and those of the saved queries it builds on, recursively) copied into an in-memory SQLite database, each
// saved query made a view there, and its statement run on that copy with Jet's rules (jet_functions.h). A table the
// statement reads only through an automatic index may be held in memory instead, where SQLite plans alike
// (held_table.h).
//
// Copied tables keep their names and columns; text columns compare with the collation JET, Yes/No columns hold
// -1 and 0 as in Access, dates are texts "1995-01-31 14:30:00", and binary and OLE columns are NULL.
#pragma once

#include "platform/access/query/distinct_rows.h"
#include "platform/access/query/row_values.h"
#include "platform/access/query/sorted_rows.h"
#include "platform/access/query/sqlite_select.h"
#include "platform/access/reader/access_file.h"
#include "platform/storage/sqlite_handles.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvanta::access::reader {

// The rows of one stored query, read one at a time.
class StoredQueryRun {
public:
    // Makes the copy the stored query name of file (the name matched ignoring case) needs and prepares its
    // statement. Throws Refusal, naming the query and the cause, when there is no such query, when it or a saved
    // query it uses is outside the subset the reader runs or reads a linked table, when a table cannot be read whole,
    // and when SQLite cannot prepare it.
    StoredQueryRun(AccessFile& file, const std::string& name);
    ~StoredQueryRun();
    StoredQueryRun(const StoredQueryRun&) = delete;
    StoredQueryRun& operator=(const StoredQueryRun&) = delete;

    // The query's name as the file spells it.
    const std::string& Name() const { return mName; }
    int ColumnCount() const;
    // Moves to the next row, in the query's order; false past the last. Throws Refusal when SQLite fails.
    bool Next();
    // The value of column (from 0) in the current row: NULL as nothing, anything else as SQLite writes it as text
    // (blobs as their bytes). Valid until the next call of Next.
    std::optional<std::string_view> Value(int column) const;

private:
    class SqliteCopy;
    // The outermost SELECT's DISTINCT and TOP, done by Next rather than by SQLite, and its ORDER BY, which Next may
    // do too, through the statement orderedApart (stored_query_run.cpp says why and when).
    struct Deferred {
        bool distinct = false;
        std::optional<long> top;
        std::optional<query::OrderedApart> orderedApart;
        std::vector<bool> descending;  // of each ORDER BY term
    };
    // Moves mRow to the next row, of the statement or of mSorted; false past the last.
    bool Step();
    // Moves the statement to its next row, its first columns read into mRow; false past the last.
    bool StepStatement(int columns);

    std::unique_ptr<SqliteCopy> mCopy;
    std::string mName;
    storage::SqliteStatement mStatement;
    Deferred mDeferred;
    int mColumns = 0;
    query::DistinctRows mDistinct;
    long mGiven = 0;
    std::optional<query::SortedRows> mSorted;  // the rows, where Next orders them
    bool mSortedAll = false;                   // whether all of them are in mSorted, in order
    std::size_t mSortedGiven = 0;
    std::vector<query::RowValue> mRow;  // the current row
};

}  // namespace norvanta::access::reader
