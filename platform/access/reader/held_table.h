// A table's rows held in the reader's own memory and read by SQLite as a virtual table, in place of a copy in
// SQLite's b-trees, for a statement that reads the table only through an automatic index (query/automatic_index.h):
// SQLite would copy the rows into the table, then again into the index, one b-tree insert each, for a handful of
// look-ups. The held table is looked up the way that index would be, and gives the rows in its order, so that
// the statement's rows and their order stay what they were; stored_query_run.cpp makes sure SQLite's plan is
// otherwise the same, and copies the rows into SQLite where it is not. qryPrgmTutte of 9,000 places then takes 141
// rather than 187 million instructions, of 150,000 places 2.35 rather than 3.13 billion (callgrind, the whole helper).
#pragma once

#include "platform/access/query/automatic_index.h"
#include "platform/access/query/blocks.h"
#include "platform/access/reader/access_file.h"

#include <sqlite3.h>

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace norvanta::access::reader {

// The type a column of a table is declared with in the copy, and so how SQLite compares its values.
const char* DeclaredType(ColumnType type);

// Rows kept to be written later: each value as its kind, then its 8 bytes (a number) or its size and bytes (a
// text), about the room the file gives them, rather than a TableValue's 40 bytes and more.
class HeldRows {
public:
    void Add(const TableRow& row);
    std::size_t Count() const { return mStarts.size(); }
    // Row r into row (as wide as the rows added), its texts valid while the object lives.
    void Read(std::size_t r, TableRow& row) const;

private:
    // In blocks that never move, each row's room made once, rather than a string that grows a piece at a time:
    // qryPrgmTutte of 150,000 places takes 1,154 rather than 1,169 million instructions, of 9,000 places 75.9 rather
    // than 77.0 (callgrind, the whole helper); 181 rather than 189 ms of the processor at 150,000 places (medians of
    // 41 runs in turn).
    query::Blocks mBytes;
    std::vector<const char*> mStarts;
};

// A table's rows, and the automatic index the statement would look them up by.
struct HeldTable {
    std::vector<TableColumn> columns;
    HeldRows rows;
    query::AutomaticIndex index;
    // Whether a look-up may answer alone for the conditions it takes (held_table.cpp says when): where no value a
    // look-up is given is a number in a column that SQLite takes to hold texts, and compares without turning it into
    // a text, as a union's column may hold (stored_query_run.cpp).
    bool lookUpsAlone = false;
};

// Whether a table of these columns, looked up by that index, can be held: the index is no partial one, and looks
// rows up by texts that compare with JET; every other column holds texts (or nothing), which the index orders by
// their bytes, where SQLite would order numbers by their value.
bool CanHold(const std::vector<TableColumn>& columns, const query::AutomaticIndex& index);

// Adds to connection the module that makes a held table: `CREATE VIRTUAL TABLE name USING norvanta_held` reads
// tables.at(name), which must stay as it is while connection uses it. A look-up by equality on all of its index's
// columns, each compared with JET, gives the rows an automatic index would hold alike in them; any other reading
// goes through all the rows (SQLite tests each, as it does all it asks of a virtual table), in the index's order.
void AddHeldTables(sqlite3* connection, const std::map<std::string, HeldTable>& tables);

// The name of the held table that stands in for table, behind a view of the table's name (stored_query_run.cpp
// says why): one no Access name can be, as Access allows no ` in them.
std::string HeldTableName(std::string_view table);

// Whether SQLite's plan with held tables (query::QueryPlan) reads as its plan with the tables copied, but for
// looking each of held tables up in place of its automatic index: "SEARCH name USING AUTOMATIC ... INDEX (a=? AND
// b=?)" with the copy, "SCAN name`held VIRTUAL TABLE INDEX 1:..." (or "INDEX 2:...", a look-up that answers alone
// for its conditions) with the held table, both part of the same line and both of a LEFT JOIN or neither. The
// statement then gives the same rows in the same order.
bool PlansAlike(const std::vector<std::string>& copied, const std::vector<std::string>& withHeld, std::size_t held);

}  // namespace norvanta::access::reader
