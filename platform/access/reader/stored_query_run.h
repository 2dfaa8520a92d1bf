// A stored query of an Access file run the way Access runs it: rebuilt from its MSysQueries rows, the tables it
// reads (and those of the saved queries it builds on, recursively) copied into an in-memory SQLite database, each
// saved query made a view there, and its statement run on that copy with Jet's rules (jet_functions.h).
//
// Copied tables keep their names and columns; text columns compare with the collation JET, Yes/No columns hold
// -1 and 0 as in Access, dates are texts "1995-01-31 14:30:00", and binary and OLE columns are NULL.
//
// The order of the rows. A query with an ORDER BY gives its rows in that order. Where it is a single SELECT of the
// file's tables, joined by INNER and LEFT JOIN each to the one before (as Access nests them) or listed with commas,
// with no TOP, GROUP BY or HAVING, and no Date, Now or Time (whose value SQLite keeps for the rows of one step), the
// reader plans it and orders it itself: rows alike in every term of its ORDER BY come in the order of the FROM
// clause's tables as it writes them, by the first table's row, then by the second's, and so on, each table's rows in
// the order the file keeps them. So the cities of one province come from a place query as its table of cities holds
// them. Its tables are then held in memory (held_table.h), each looked up by the values the statement joins it on,
// rather than copied into SQLite. Any other query, and one without ORDER BY, gives its rows in the order of SQLite's
// plan, as Access gives them in the order of its own.
#pragma once

#include "platform/access/query/distinct_rows.h"
#include "platform/access/query/row_values.h"
#include "platform/access/query/sorted_rows.h"
#include "platform/access/query/sqlite_select.h"
#include "platform/access/reader/access_file.h"
#include "platform/sqlite/handles.h"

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
    // The name of column (from 0), as the query names it.
    const std::string& ColumnName(int column) const { return mColumnNames.at(static_cast<size_t>(column)); }
    // Moves to the next row, in the query's order; false past the last. Throws Refusal when SQLite fails.
    bool Next();
    // The value of column (from 0) in the current row: NULL as nothing, anything else as SQLite writes it as text
    // (blobs as their bytes). Valid until the next call of Next.
    std::optional<std::string_view> Value(int column) const;
    // The value of column (from 0) in the current row when it is a number (an integer or a real); nothing for any
    // other value.
    std::optional<double> Number(int column) const;

private:
    class SqliteCopy;
    // The outermost SELECT's DISTINCT and TOP, done by Next rather than by SQLite, and, where the reader plans it,
    // the statement that gives its rows for Next to order by its ORDER BY.
    struct Deferred {
        bool distinct = false;
        std::optional<long> top;
        std::optional<query::OrderedApart> inWrittenOrder;
        std::vector<bool> descending;  // of each ORDER BY term
    };
    // Moves mRow to the next row, of the statement or of mSorted; false past the last.
    bool Step();
    // Moves the statement to its next row, its first columns read into mRow; false past the last.
    bool StepStatement(int columns);

    std::unique_ptr<SqliteCopy> mCopy;
    std::string mName;
    sqlite::Statement mStatement;
    Deferred mDeferred;
    int mColumns = 0;
    std::vector<std::string> mColumnNames;
    query::DistinctRows mDistinct;
    long mGiven = 0;
    std::optional<query::SortedRows> mSorted;  // the rows, where Next orders them
    bool mSortedAll = false;                   // whether all of them are in mSorted, in order
    std::size_t mSortedGiven = 0;
    std::vector<query::RowValue> mRow;  // the current row
};

}  // namespace norvanta::access::reader
