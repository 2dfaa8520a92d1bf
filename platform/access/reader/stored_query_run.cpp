#include "platform/access/reader/stored_query_run.h"

#include "platform/access/helper_limits.h"

#include "platform/access/query/automatic_index.h"
#include "platform/access/query/jet_functions.h"
#include "platform/access/query/names.h"
#include "platform/access/query/select_query.h"
#include "platform/access/query/sqlite_quoting.h"
#include "platform/access/query/sqlite_select.h"
#include "platform/access/query/stored_query.h"
#include "platform/access/reader/held_table.h"
#include "platform/access/reader/index_order.h"
#include "platform/access/refusal.h"
#include "platform/storage/sqlite_handles.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

namespace norvanta::access::reader {

using query::AddJetFunctions;
using query::AutomaticIndex;
using query::AutomaticIndexOf;
using query::CompoundSelect;
using query::FromItem;
using query::OrderTerm;
using query::QueryPlan;
using query::Quoted;
using query::RebuildQuery;
using query::SameName;
using query::SelectQuery;
using query::SourceNames;
using query::Sources;
using query::SqliteIdentifier;
using query::SqliteSelect;
using query::SqliteSelectOrderedApart;
using query::SqliteUnion;
using query::ValidName;

namespace {

// The most rows one INSERT copies (CopyTable says why).
constexpr size_t kRowsAnInsert = 16;

bool IsTable(const AccessObject& object) { return object.type == static_cast<int>(ObjectType::Table); }
bool IsQuery(const AccessObject& object) { return object.type == static_cast<int>(ObjectType::Query); }
bool IsLinked(const AccessObject& object) {
    return object.type == static_cast<int>(ObjectType::LinkedTable) ||
           object.type == static_cast<int>(ObjectType::OdbcTable);
}

// A table or saved query a statement reads, and the name the statement calls it by (its alias, or its own).
struct Reference {
    const AccessObject* object;
    std::string label;
};

}  // namespace

// The copy of the file that the query runs on, and the work of making it.
class StoredQueryRun::SqliteCopy {
public:
    explicit SqliteCopy(AccessFile& file) : mFile(file) {
        sqlite3_hard_heap_limit64(static_cast<sqlite3_int64>(MaxSqliteMemory(file.Size())));
        sqlite3* handle = nullptr;
        const int rc = sqlite3_open_v2(":memory:", &handle,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        mConnection.reset(handle);
        if (rc != SQLITE_OK) throw std::runtime_error("cannot open an in-memory SQLite database");
        // Names in double quotes are names, never texts; sorts stay in memory (there is no file to write to).
        for (const int option : {SQLITE_DBCONFIG_DQS_DML, SQLITE_DBCONFIG_DQS_DDL})
            sqlite3_db_config(handle, option, 0, nullptr);
        AddJetFunctions(handle);
        AddHeldTables(handle, mHeld);
        Execute("PRAGMA temp_store = MEMORY; PRAGMA journal_mode = OFF; BEGIN", "");
    }

    // The SQLite statement of the stored query Name, with everything it reads made first (its tables empty: Fill
    // copies their rows). Where deferred is given (the query the rows come from), a single SELECT leaves its
    // DISTINCT and TOP to it. Adds to references every table or query the statement reads, once for each time,
    // through the saved queries it reads too.
    std::string Prepare(const AccessObject& query, std::vector<std::string>& chain, std::vector<Reference>& references,
                        Deferred* deferred = nullptr) {
        if (chain.size() >= kMaxQueryDepth)
            throw Refusal("la query " + Quoted(chain.front()) + " si appoggia su più di " +
                          std::to_string(kMaxQueryDepth) + " query salvate, una sull'altra");
        chain.push_back(query.name);
        CompoundSelect statement = RebuildQuery(query.name, query.flags, mFile.QueryRows(query.id));
        for (const std::string& source : SourceNames(statement)) {
            const AccessObject* object = Find(source);
            if (!object)
                throw Refusal("la query " + Quoted(query.name) + " legge " + Quoted(source) +
                              ", che nel file non è né una tabella né una query");
            if (IsLinked(*object))
                throw Refusal("la query " + Quoted(query.name) + " legge la tabella " + Quoted(source) +
                              ", collegata a un altro database (" + object->link + "), che il programma non apre");
            if (IsTable(*object)) {
                DefineTable(*object);
            } else if (std::any_of(chain.begin(), chain.end(),
                                   [&](const std::string& n) { return SameName(n, object->name); })) {
                throw Refusal("la query " + Quoted(object->name) + " usa sé stessa" +
                              (SameName(object->name, query.name) ? "" : ", attraverso " + Quoted(query.name)));
            } else if (!mViews.contains(object)) {
                std::vector<Reference> read;
                const std::string sql = Prepare(*object, chain, read);
                mRowidsRead = mRowidsRead || ReadsRowids(sql);
                mTimeRead = mTimeRead || ReadsTime(sql);
                mViews.emplace(object, std::move(read));
                Execute("CREATE VIEW " + SqliteIdentifier(object->name) + " AS " + sql, object->name);
                // SQLite checks a view's names only when it is used: this makes it say now, for this query.
                Check("SELECT * FROM " + SqliteIdentifier(object->name), object->name);
            }
        }
        for (const SelectQuery& part : statement.parts)
            for (const FromItem* item : Sources(part)) {
                const AccessObject* object = Find(item->source);
                references.push_back({object, item->Key()});
                if (const auto view = mViews.find(object); view != mViews.end())
                    references.insert(references.end(), view->second.begin(), view->second.end());
            }
        chain.pop_back();
        const auto isTable = [&](const std::string& source) {
            const AccessObject* object = Find(source);
            return object && IsTable(*object);
        };
        if (statement.parts.size() == 1 && statement.orderBy.empty()) {
            SelectQuery& select = statement.parts.front();
            if (deferred && select.distinct) {
                deferred->distinct = true;
                deferred->top = select.top;
                select.distinct = false;
                select.top.reset();
            }
            if (deferred) {
                deferred->orderedApart = SqliteSelectOrderedApart(query.name, select, isTable);
                for (const OrderTerm& term : select.orderBy) deferred->descending.push_back(term.descending);
            }
            return SqliteSelect(query.name, select, isTable);
        }
        mUnionMade = mUnionMade || statement.parts.size() > 1;
        std::vector<std::string> parts;
        int columns = 0;
        for (const SelectQuery& part : statement.parts) {
            parts.push_back(SqliteSelect(query.name, part, isTable));
            const int count = sqlite3_column_count(Statement(parts.back(), query.name).get());
            if (parts.size() > 1 && count != columns)
                throw QueryRefusal(query.name, "unisce SELECT con un numero diverso di colonne (" +
                                                   std::to_string(columns) + " e " + std::to_string(count) + ")");
            columns = count;
        }
        return SqliteUnion(query.name, statement, parts);
    }

    const AccessObject* Find(const std::string& name) const {
        const auto& objects = mFile.Objects();
        const auto wanted = [&](const AccessObject& o) { return IsTable(o) || IsQuery(o) || IsLinked(o); };
        // An exact match first; otherwise ignoring case, as Access matches names.
        for (const AccessObject& object : objects)
            if (wanted(object) && object.name == name) return &object;
        for (const AccessObject& object : objects)
            if (wanted(object) && SameName(object.name, name)) return &object;
        return nullptr;
    }

    storage::SqliteStatement Statement(const std::string& sql, const std::string& queryName) {
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        const int rc =
            sqlite3_prepare_v2(mConnection.get(), sql.c_str(), static_cast<int>(sql.size()), &statement, &tail);
        storage::SqliteStatement owned(statement);
        if (rc != SQLITE_OK) Fail(queryName);
        if (!owned || (tail && *tail))
            throw std::logic_error("the reader made a statement SQLite does not take whole: " + sql);
        return owned;
    }

    // A refusal for SQLite's last error, in the words of the query it came from.
    [[noreturn]] void Fail(const std::string& queryName) const {
        const std::string message = sqlite3_errmsg(mConnection.get());
        const int code = sqlite3_errcode(mConnection.get());
        const std::string query = "la query " + Quoted(queryName);
        if (message.starts_with("no such column: "))
            throw Refusal(query + " usa " + message.substr(16) +
                          ", che non è un campo delle sue tabelle: Access lo chiederebbe come parametro");
        if (message.starts_with("ambiguous column name: "))
            throw Refusal(query + " usa " + message.substr(23) +
                          ", un nome di campo che più di una delle sue tabelle ha");
        if (code == SQLITE_NOMEM) OutOfMemory(queryName);
        throw Refusal(query + " non si può eseguire (" + message + ")");
    }

    [[noreturn]] void OutOfMemory(const std::string& queryName) const {
        throw Refusal("la query " + Quoted(queryName) + " chiede più dei " +
                      std::to_string(MaxSqliteMemory(mFile.Size()) >> 20) +
                      " MB di memoria che il programma le concede");
    }

    // Refuses the query as SQLite refuses one that asks for more than its heap may hold, when bytes held beside the
    // heap would take it past that.
    void CheckRoom(size_t bytes, const std::string& queryName) const {
        if (bytes + static_cast<uint64_t>(sqlite3_memory_used()) > MaxSqliteMemory(mFile.Size()))
            OutOfMemory(queryName);
    }

    // Statement apart, sql without its ORDER BY, its terms' values among its columns (query::SqliteSelectOrderedApart),
    // where sorted, SQLite's plan of sql, is the plan of apart followed by a sort of its rows: apart then gives the
    // rows sql gives, in the order they come to that sort, which keeps rows alike in its terms in that order. Nothing
    // where the plans differ, or where a statement reads the time, which is the same for the rows of one step alone.
    std::optional<storage::SqliteStatement> OrderedApart(const std::string& sql,
                                                         const std::optional<std::vector<std::string>>& sorted,
                                                         const std::string& apart, const std::string& queryName) {
        if (mTimeRead || ReadsTime(sql)) return std::nullopt;
        const std::optional<std::vector<std::string>> unsorted = QueryPlan(mConnection.get(), apart);
        if (!sorted || !unsorted || sorted->empty() || sorted->back() != "0 USE TEMP B-TREE FOR ORDER BY" ||
            !std::equal(sorted->begin(), sorted->end() - 1, unsorted->begin(), unsorted->end()))
            return std::nullopt;
        return Statement(apart, queryName);
    }

    // Makes the table in the database, empty, once; Fill copies its rows.
    void DefineTable(const AccessObject& table) {
        if (std::any_of(mTables.begin(), mTables.end(), [&](const DefinedTable& t) { return t.object == &table; }))
            return;
        const std::vector<TableColumn> columns = mFile.Columns(table);
        std::string create = "CREATE TABLE " + SqliteIdentifier(table.name) + " (";
        std::vector<std::string> names;
        for (size_t c = 0; c < columns.size(); ++c) {
            if (!ValidName(columns[c].name))
                throw DamageRefusal("la tabella " + Quoted(table.name) + " ha una colonna dal nome non valido");
            create += (c ? ", " : "") + SqliteIdentifier(columns[c].name) + " " + DeclaredType(columns[c].type);
            names.push_back(columns[c].name);
        }
        create += ")";
        Execute(create, table.name);
        mTables.push_back({&table, columns, std::move(names), std::move(create)});
    }

    // Copies the rows of the tables that statement sql reads, references as Prepare gave them, once sql is
    // prepared on them empty. A table that sql reads only through an automatic index is held rather than copied
    // where it can be (held_table.h), and is otherwise copied in the index's order (CopyTable): neither changes the
    // rows sql gives nor their order, when the table is read once, under a name no other table or query of the
    // statement goes by (so that SQLite's plan names it alone), and nothing reads its row numbers (DISTINCTROW groups
    // by them). Returns SQLite's plan of sql on the tables full (query::QueryPlan).
    std::optional<std::vector<std::string>> Fill(const std::string& sql, const std::vector<Reference>& references) {
        const bool rowidsRead = mRowidsRead || ReadsRowids(sql);
        const std::optional<std::vector<std::string>> before = QueryPlan(mConnection.get(), sql);
        // The plan as the tables stand, made again only where a table is held or put back, rather than for each
        // table and once more for the ORDER BY (OrderedApart): copying rows changes no plan, as SQLite plans by the
        // tables' definitions (which before, made on them empty, counts on too). qryPrgmTutte of 150,000 places
        // takes 1,042.5 rather than 1,042.8 million instructions, of 9,000 places 68.4 rather than 69.0 (callgrind, the
        // whole helper).
        std::optional<std::vector<std::string>> plan = before;
        size_t held = 0;
        for (const DefinedTable& table : mTables) {
            std::optional<AutomaticIndex> index;
            const auto reads = [&](const Reference& r) { return r.object == table.object; };
            const auto read = std::find_if(references.begin(), references.end(), reads);
            if (!rowidsRead && std::count_if(references.begin(), references.end(), reads) == 1 &&
                std::count_if(references.begin(), references.end(),
                              [&](const Reference& r) { return SameName(r.label, read->label); }) == 1)
                index = plan ? AutomaticIndexOf(*plan, table.object->name, read->label, table.names) : std::nullopt;
            if (!before || !index || !CanHold(table.columns, *index)) {
                CopyTable(*table.object, index ? &index->columns : nullptr);
                continue;
            }
            // SQLite may plan otherwise with the table held (a LEFT JOIN it no longer turns into an inner one): the
            // table is then copied after all.
            Hold(table, *index);
            std::optional<std::vector<std::string>> withHeld = QueryPlan(mConnection.get(), sql);
            if (withHeld && PlansAlike(*before, *withHeld, held + 1)) {
                ++held;
                plan = std::move(withHeld);
            } else {
                Unhold(table);
                plan = QueryPlan(mConnection.get(), sql);
            }
        }
        return plan;
    }

private:
    struct DefinedTable {
        const AccessObject* object;
        std::vector<TableColumn> columns;
        std::vector<std::string> names;  // the columns'
        std::string create;              // the statement that makes it
    };

    // Reads the table's rows into memory and puts a held table in place of its copy, which is empty, behind a view
    // of the table's name. SQLite turns a LEFT JOIN into an inner one where the WHERE clause or a later join's ON
    // clause only holds for a row of its right side, which it does not take a comparison with a virtual table's
    // column to show (it might be any function of the module's); it sees a view's column there instead, when it
    // decides, and only then reads the view as its table.
    void Hold(const DefinedTable& table, const AutomaticIndex& index) {
        HeldTable& held = mHeld[HeldTableName(table.object->name)];
        held.index = index;
        held.lookUpsAlone = !mUnionMade;
        mFile.ReadTable(
            *table.object, [&](const std::vector<TableColumn>& columns) { held.columns = columns; },
            [&](const TableRow& row) { held.rows.Add(row); });
        const std::string name = SqliteIdentifier(table.object->name),
                          heldName = SqliteIdentifier(HeldTableName(table.object->name));
        Execute("DROP TABLE " + name + "; CREATE VIRTUAL TABLE " + heldName + " USING norvanta_held; CREATE VIEW " +
                    name + " AS SELECT * FROM " + heldName,
                table.object->name);
    }

    // Puts the table's copy back in place of the held table, its rows in the order of the index.
    void Unhold(const DefinedTable& table) {
        const auto held = mHeld.find(HeldTableName(table.object->name));
        Execute("DROP VIEW " + SqliteIdentifier(table.object->name) + "; DROP TABLE " +
                    SqliteIdentifier(HeldTableName(table.object->name)) + "; " + table.create,
                table.object->name);
        IndexOrder order(held->second.index.columns);
        TableRow row(held->second.columns.size());
        for (size_t r = 0; r < held->second.rows.Count(); ++r) {
            held->second.rows.Read(r, row);
            order.Add(row);
        }
        WriteRows(table.object->name, held->second.rows, row.size(), order.Order());
        mHeld.erase(held);
    }

    static bool ReadsRowids(const std::string& sql) { return sql.find("_rowid_") != std::string::npos; }
    static bool ReadsTime(const std::string& sql) { return sql.find("'now'") != std::string::npos; }

    void Execute(const std::string& sql, const std::string& queryName) {
        if (sqlite3_exec(mConnection.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail(queryName);
    }

    void Check(const std::string& sql, const std::string& queryName) { Statement(sql, queryName); }

    // Writes rows into a table, kRowsAnInsert rows an INSERT: starting and ending a statement for each row was
    // nearly half of the copy, 659 against 359 million instructions for the rows of 150,000 places (callgrind,
    // qryPrgmTutte; 64 rows an INSERT gain nothing more, 256 lose some).
    class TableWriter {
    public:
        TableWriter(SqliteCopy& copy, const std::string& table, size_t width)
            : mCopy(copy), mTable(table), mWidth(width) {
            std::string row;
            for (size_t c = 0; c < width; ++c) row += c ? ", ?" : "(?";
            row += ")";
            const std::string into = "INSERT INTO " + SqliteIdentifier(table) + " VALUES ";
            mInsertOne = copy.Statement(into + row, table);
            const auto parameters =
                static_cast<size_t>(sqlite3_limit(copy.mConnection.get(), SQLITE_LIMIT_VARIABLE_NUMBER, -1));
            mRowsAnInsert = std::clamp<size_t>(parameters / std::max<size_t>(width, 1), 1, kRowsAnInsert);
            std::string rows = row;
            for (size_t r = 1; r < mRowsAnInsert; ++r) rows += ", " + row;
            mInsertMany = copy.Statement(into + rows, table);
        }

        void Add(const TableRow& row) {
            for (const TableValue& value : row) {
                mPending.push_back(value);
                mTextAt.push_back(mTexts.size());
                if (value.kind == TableValue::Kind::Text) mTexts += value.text;
            }
            if (mPending.size() < mRowsAnInsert * mWidth) return;
            Insert(mInsertMany.get(), 0, mPending.size());
            mPending.clear();
            mTextAt.clear();
            mTexts.clear();
        }

        // Writes the rows added and not written yet.
        void Finish() {
            for (size_t from = 0; from < mPending.size(); from += mWidth) Insert(mInsertOne.get(), from, mWidth);
            mPending.clear();
        }

    private:
        void Insert(sqlite3_stmt* statement, size_t from, size_t count) {
            for (size_t v = 0; v < count; ++v) {
                const int parameter = static_cast<int>(v + 1);
                const TableValue& value = mPending[from + v];
                switch (value.kind) {
                case TableValue::Kind::Null: sqlite3_bind_null(statement, parameter); break;
                case TableValue::Kind::Integer: sqlite3_bind_int64(statement, parameter, value.integer); break;
                case TableValue::Kind::Real: sqlite3_bind_double(statement, parameter, value.real); break;
                case TableValue::Kind::Text:
                    sqlite3_bind_text(statement, parameter, mTexts.data() + mTextAt[from + v],
                                      static_cast<int>(value.text.size()), SQLITE_STATIC);
                    break;
                }
            }
            if (sqlite3_step(statement) != SQLITE_DONE) mCopy.Fail(mTable);
            sqlite3_reset(statement);
        }

        SqliteCopy& mCopy;
        const std::string& mTable;
        size_t mWidth;
        size_t mRowsAnInsert = 1;
        storage::SqliteStatement mInsertOne, mInsertMany;
        // The rows added but not written yet: their values one after another, their texts kept in mTexts (a row's
        // texts last only until the next is read) at the offsets mTextAt gives.
        std::vector<TableValue> mPending;
        std::vector<size_t> mTextAt;
        std::string mTexts;
    };

    // Copies the table's rows into the database: in the file's order, or, given the columns of the automatic
    // index that is the statement's only way to the table (automatic_index.h), ordered by those columns as JET
    // orders texts, rows alike in them kept in the file's order. SQLite then makes the index from rows that come
    // in its order, each put after the last rather than somewhere in the middle: qryPrgmTutte of 9,000 places
    // takes 194 against 210 million instructions, of 150,000 places 3.19 against 3.70 billion (callgrind, the
    // whole helper).
    void CopyTable(const AccessObject& table, const std::vector<size_t>* indexColumns) {
        std::optional<TableWriter> writer;
        size_t width = 0;
        const auto start = [&](const std::vector<TableColumn>& columns) {
            width = columns.size();
            if (!indexColumns) writer.emplace(*this, table.name, width);
        };
        if (!indexColumns) {
            mFile.ReadTable(table, start, [&](const TableRow& row) { writer->Add(row); });
            writer->Finish();
            return;
        }
        HeldRows rows;
        IndexOrder order(*indexColumns);
        mFile.ReadTable(table, start, [&](const TableRow& row) {
            rows.Add(row);
            order.Add(row);
        });
        WriteRows(table.name, rows, width, order.Order());
    }

    // Writes rows (width values each) into table: in the order of positions, or as they come.
    void WriteRows(const std::string& table, const HeldRows& rows, size_t width,
                   const std::optional<std::vector<size_t>>& positions) {
        TableWriter writer(*this, table, width);
        TableRow row(width);
        const auto write = [&](size_t r) {
            rows.Read(r, row);
            writer.Add(row);
        };
        if (positions) {
            for (const size_t r : *positions) write(r);
        } else {
            for (size_t r = 0; r < rows.Count(); ++r) write(r);
        }
        writer.Finish();
    }

    AccessFile& mFile;
    std::map<std::string, HeldTable> mHeld;  // by name; before the connection, which reads them until it closes
    storage::SqliteConnection mConnection;
    std::vector<DefinedTable> mTables;                             // in the order they were met
    std::map<const AccessObject*, std::vector<Reference>> mViews;  // each saved query made a view, with what it reads
    bool mRowidsRead = false;                                      // whether a view's statement reads row numbers
    bool mTimeRead = false;                                        // whether a view's statement reads the time
    // Whether a statement is a union, whose columns take their kind from the first SELECT's: one that SQLite takes
    // to hold texts may hold numbers from another SELECT, which it compares with texts as numbers.
    bool mUnionMade = false;
};

StoredQueryRun::StoredQueryRun(AccessFile& file, const std::string& name) : mCopy(std::make_unique<SqliteCopy>(file)) {
    const AccessObject* query = mCopy->Find(name);
    if (!query || !IsQuery(*query)) throw Refusal("la query " + Quoted(name) + " non esiste");
    mName = query->name;
    std::vector<std::string> chain;
    std::vector<Reference> references;
    const std::string sql = mCopy->Prepare(*query, chain, references, &mDeferred);
    // Prepared first on the tables still empty, so that a statement SQLite does not take is refused before any table
    // is read; its columns are those it has on them full.
    mColumns = sqlite3_column_count(mCopy->Statement(sql, mName).get());
    const std::optional<std::vector<std::string>> plan = mCopy->Fill(sql, references);
    // Prepared on the tables full once only, as itself or as the statement that gives its rows for Next to order
    // them: qryPrgmTutte of 150,000 places takes 1,042.8 rather than 1,043.0 million instructions, of 9,000 places 69.0
    // rather than 69.2 (callgrind, the whole helper).
    std::optional<storage::SqliteStatement> apart;
    if (mDeferred.orderedApart) apart = mCopy->OrderedApart(sql, plan, mDeferred.orderedApart->sql, mName);
    if (!apart) {
        mStatement = mCopy->Statement(sql, mName);
    } else {
        mStatement = std::move(*apart);
        const auto count = static_cast<size_t>(sqlite3_column_count(mStatement.get()));
        std::vector<size_t> terms;
        for (const size_t fromEnd : mDeferred.orderedApart->termsFromEnd) {
            if (fromEnd >= count) throw std::logic_error("the reader lost an ORDER BY term of " + mName);
            terms.push_back(count - 1 - fromEnd);
        }
        mSorted.emplace(static_cast<size_t>(mColumns), std::move(terms), mDeferred.descending);
    }
}

StoredQueryRun::~StoredQueryRun() = default;

int StoredQueryRun::ColumnCount() const { return mColumns; }

// The outermost SELECT's DISTINCT is done here, by a hash of the rows' keys (query/distinct_rows.h), rather than by
// SQLite's temporary b-tree, whose search and insert of each row through the collation cost 92 of the 218 million
// instructions of qryPrgmTutte of 9,000 places (callgrind); the first row of each set of equal ones is kept, in
// the query's order. Its TOP n counts the distinct rows, so it is done here too.
bool StoredQueryRun::Next() {
    for (;;) {
        if (mDeferred.top && mGiven == *mDeferred.top) return false;
        if (!Step()) return false;
        if (!mDeferred.distinct || mDistinct.IsNew(mRow)) {
            ++mGiven;
            return true;
        }
    }
}

// The outermost SELECT's ORDER BY is done here too where SQLite would sort the rows (SqliteCopy::OrderedApart),
// rather than by SQLite's sorter, which writes each row into a record and compares records through the collation's
// callback: qryPrgmTutte of 150,000 places takes 2,032 rather than 2,267 million instructions, of 9,000 places 125.8
// rather than 136.8 (callgrind, the whole helper); the helper's processor time at 150,000 places 396 rather than
// 430 ms (medians of 21 runs in turn).
bool StoredQueryRun::Step() {
    if (!mSorted) return StepStatement(mColumns);
    if (!mSortedAll) {
        while (StepStatement(sqlite3_column_count(mStatement.get()))) {
            mSorted->Add(mRow);
            mCopy->CheckRoom(mSorted->Bytes(), mName);
        }
        mSorted->Sort();
        mSortedAll = true;
    }
    if (mSortedGiven == mSorted->Count()) return false;
    mSorted->Read(mSortedGiven++, mRow);
    return true;
}

bool StoredQueryRun::StepStatement(int columns) {
    const int rc = sqlite3_step(mStatement.get());
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) mCopy->Fail(mName);
        return false;
    }
    query::ReadRow(mStatement.get(), columns, mRow);
    return true;
}

std::optional<std::string_view> StoredQueryRun::Value(int column) const {
    const query::RowValue& value = mRow.at(static_cast<size_t>(column));
    if (value.type == SQLITE_NULL) return std::nullopt;
    return value.bytes;
}

}  // namespace norvanta::access::reader
