#include "platform/access/reader/stored_query_run.h"

#include "platform/access/helper_limits.h"
#include "platform/access/query/jet_functions.h"
#include "platform/access/query/names.h"
#include "platform/access/query/row_values.h"
#include "platform/access/query/select_query.h"
#include "platform/access/query/sqlite_select.h"
#include "platform/access/query/stored_query.h"
#include "platform/access/reader/held_table.h"
#include "platform/access/refusal.h"
#include "platform/sqlite/handles.h"
#include "platform/sqlite/quoting.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace norvanta::access::reader {

using data::Message;
using query::AddJetFunctions;
using query::CompoundSelect;
using query::OrderTerm;
using query::RebuildQuery;
using query::RowValue;
using query::SameName;
using query::SelectQuery;
using query::SourceNames;
using query::SqliteSelect;
using query::SqliteSelectInWrittenOrder;
using query::SqliteUnion;
using query::ValidName;

namespace {

// The most rows one INSERT copies (TableWriter says why).
constexpr size_t kRowsAnInsert = 16;

bool IsTable(const AccessObject& object) { return object.type == static_cast<int>(ObjectType::Table); }
bool IsQuery(const AccessObject& object) { return object.type == static_cast<int>(ObjectType::Query); }
bool IsLinked(const AccessObject& object) {
    return object.type == static_cast<int>(ObjectType::LinkedTable) ||
           object.type == static_cast<int>(ObjectType::OdbcTable);
}

}  // namespace

// The copy of the file that the query runs on, and the work of making it.
class StoredQueryRun::SqliteCopy {
public:
    explicit SqliteCopy(AccessFile& file) : mFile(file) {
        sqlite3_hard_heap_limit64(static_cast<sqlite3_int64>(sqlite::MaxSqliteMemory(file.Size())));
        sqlite3* handle = nullptr;
        const int rc = sqlite3_open_v2(":memory:", &handle,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        mConnection.reset(handle);
        if (rc != SQLITE_OK) throw std::runtime_error("cannot open an in-memory SQLite database");
        // Names in double quotes are names, never texts; sorts stay in memory (there is no file to write to).
        for (const int option : {SQLITE_DBCONFIG_DQS_DML, SQLITE_DBCONFIG_DQS_DDL})
            sqlite3_db_config(handle, option, 0, nullptr);
        AddJetFunctions(handle, mFunctionErrors);
        AddHeldTables(handle, mHeld);
        Execute("PRAGMA temp_store = MEMORY; PRAGMA journal_mode = OFF; BEGIN", "");
    }

    // The SQLite statement of the stored query Name, with everything it reads made first (its tables empty: Fill
    // reads their rows). Where deferred is given (the query the rows come from), a single SELECT leaves its
    // DISTINCT and TOP to it, and, where the reader plans it (stored_query_run.h), the statement that gives its rows
    // in that plan's order, its tables held rather than copied.
    std::string Prepare(const AccessObject& query, std::vector<std::string>& chain, Deferred* deferred = nullptr) {
        if (chain.size() >= kMaxQueryDepth)
            throw QueryRefusal(
                chain.front(),
                Message(NORVANTA_TEXT("access", "si appoggia su più di %1 query salvate, una sull'altra"),
                        kMaxQueryDepth));
        chain.push_back(query.name);
        CompoundSelect statement = RebuildQuery(query.name, query.flags, mFile.QueryRows(query.id));
        const auto isTable = [&](const std::string& source) {
            const AccessObject* object = Find(source);
            return object && IsTable(*object);
        };
        bool held = false;
        if (deferred && statement.parts.size() == 1 && statement.orderBy.empty()) {
            SelectQuery& select = statement.parts.front();
            if (select.distinct) {
                deferred->distinct = true;
                deferred->top = select.top;
                select.distinct = false;
                select.top.reset();
            }
            deferred->inWrittenOrder = SqliteSelectInWrittenOrder(query.name, select, isTable);
            if (deferred->inWrittenOrder && ReadsTime(deferred->inWrittenOrder->sql)) deferred->inWrittenOrder.reset();
            for (const OrderTerm& term : select.orderBy) deferred->descending.push_back(term.descending);
            held = deferred->inWrittenOrder.has_value();
        }
        for (const std::string& source : SourceNames(statement)) {
            const AccessObject* object = Find(source);
            if (!object)
                throw QueryRefusal(
                    query.name,
                    Message(NORVANTA_TEXT("access", "legge \"%1\", che nel file non è né una tabella né una query"),
                            source));
            if (IsLinked(*object))
                throw QueryRefusal(query.name, Message(NORVANTA_TEXT("access",
                                                                     "legge la tabella \"%1\", collegata a un altro "
                                                                     "database (%2), che il programma non apre"),
                                                       source, object->link));
            if (IsTable(*object)) {
                DefineTable(*object, held);
            } else if (std::any_of(chain.begin(), chain.end(),
                                   [&](const std::string& n) { return SameName(n, object->name); })) {
                throw QueryRefusal(
                    object->name,
                    SameName(object->name, query.name)
                        ? Message(NORVANTA_TEXT("access", "usa sé stessa"))
                        : Message(NORVANTA_TEXT("access", "usa sé stessa, attraverso \"%1\""), query.name));
            } else if (!mViews.contains(object)) {
                const std::string sql = Prepare(*object, chain);
                mViews.insert(object);
                Execute("CREATE VIEW " + sqlite::Identifier(object->name) + " AS " + sql, object->name);
                // SQLite checks a view's names only when it is used: this makes it say now, for this query.
                Check("SELECT * FROM " + sqlite::Identifier(object->name), object->name);
            }
        }
        chain.pop_back();
        if (statement.parts.size() == 1 && statement.orderBy.empty())
            return SqliteSelect(query.name, statement.parts.front(), isTable);
        std::vector<std::string> parts;
        int columns = 0;
        for (const SelectQuery& part : statement.parts) {
            parts.push_back(SqliteSelect(query.name, part, isTable));
            const int count = sqlite3_column_count(Statement(parts.back(), query.name).get());
            if (parts.size() > 1 && count != columns)
                throw QueryRefusal(
                    query.name,
                    Message(NORVANTA_TEXT("access", "unisce SELECT con un numero diverso di colonne (%1 e %2)"),
                            columns, count));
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

    sqlite::Statement Statement(const std::string& sql, const std::string& queryName) {
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        const int rc =
            sqlite3_prepare_v2(mConnection.get(), sql.c_str(), static_cast<int>(sql.size()), &statement, &tail);
        sqlite::Statement owned(statement);
        if (rc != SQLITE_OK) Fail(queryName);
        if (!owned || (tail && *tail))
            throw std::logic_error("the reader made a statement SQLite does not take whole: " + sql);
        return owned;
    }

    // A refusal for SQLite's last error, in the words of the query it came from.
    [[noreturn]] void Fail(const std::string& queryName) const {
        const std::string message = sqlite3_errmsg(mConnection.get());
        const int code = sqlite3_errcode(mConnection.get());
        if (message.starts_with("no such column: "))
            throw QueryRefusal(queryName, Message(NORVANTA_TEXT("access",
                                                                "usa %1, che non è un campo delle sue tabelle: Access "
                                                                "lo chiederebbe come parametro"),
                                                  message.substr(16)));
        if (message.starts_with("ambiguous column name: "))
            throw QueryRefusal(
                queryName,
                Message(NORVANTA_TEXT("access", "usa %1, un nome di campo che più di una delle sue tabelle ha"),
                        message.substr(23)));
        if (code == SQLITE_NOMEM) OutOfMemory(queryName);
        throw QueryRefusal(queryName, Message(NORVANTA_TEXT("access", "non si può eseguire (%1)"),
                                              mFunctionErrors.StatementError(mConnection.get())));
    }

    [[noreturn]] void OutOfMemory(const std::string& queryName) const {
        throw QueryRefusal(
            queryName, Message(NORVANTA_TEXT("access", "chiede più dei %1 MB di memoria che il programma le concede"),
                               sqlite::MaxSqliteMemory(mFile.Size()) >> 20));
    }

    // Refuses the query as SQLite refuses one that asks for more than its heap may hold, when bytes held beside the
    // heap would take it past that.
    void CheckRoom(size_t bytes, const std::string& queryName) const {
        if (bytes + static_cast<uint64_t>(sqlite3_memory_used()) > sqlite::MaxSqliteMemory(mFile.Size()))
            OutOfMemory(queryName);
    }

    // Reads the rows of every table the statements read: into memory for a held table, into the copy for the rest,
    // in the file's order.
    void Fill() {
        for (const DefinedTable& table : mTables) {
            if (const auto held = mHeld.find(table.object->name); held != mHeld.end()) {
                mFile.ReadTable(
                    *table.object, [](const std::vector<TableColumn>&) {},
                    [&](const TableRow& row) { held->second.rows.Add(row); });
                CheckRoom(held->second.rows.Bytes(), table.object->name);
                continue;
            }
            std::optional<TableWriter> writer;
            mFile.ReadTable(
                *table.object,
                [&](const std::vector<TableColumn>& columns) {
                    writer.emplace(*this, table.object->name, columns.size());
                },
                [&](const TableRow& row) { writer->Add(row); });
            writer->Finish();
        }
    }

private:
    struct DefinedTable {
        const AccessObject* object;
    };

    // Makes the table in the database, empty, once: a held table (held_table.h) where held, a table of SQLite's
    // otherwise; Fill reads its rows.
    void DefineTable(const AccessObject& table, bool held) {
        if (std::any_of(mTables.begin(), mTables.end(), [&](const DefinedTable& t) { return t.object == &table; }))
            return;
        const std::vector<TableColumn> columns = mFile.Columns(table);
        std::string create = "CREATE TABLE " + sqlite::Identifier(table.name) + " (";
        for (size_t c = 0; c < columns.size(); ++c) {
            if (!ValidName(columns[c].name))
                throw DamageRefusal(Message(
                    NORVANTA_TEXT("access", "la tabella \"%1\" ha una colonna dal nome non valido"), table.name));
            create += (c ? ", " : "") + sqlite::Identifier(columns[c].name) + " " + DeclaredType(columns[c].type);
        }
        create += ")";
        if (held) {
            mHeld[table.name].columns = columns;
            create = "CREATE VIRTUAL TABLE " + sqlite::Identifier(table.name) + " USING norvanta_held";
        }
        Execute(create, table.name);
        mTables.push_back({&table});
    }

    static bool ReadsTime(const std::string& sql) { return sql.find("'now'") != std::string::npos; }

    void Execute(const std::string& sql, const std::string& queryName) {
        if (sqlite3_exec(mConnection.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail(queryName);
    }

    void Check(const std::string& sql, const std::string& queryName) { Statement(sql, queryName); }

    // Writes rows into a table, kRowsAnInsert rows an INSERT rather than one: starting and ending a statement for
    // each row is nearly half of the copy (callgrind, the copy of 150,000 places' rows).
    class TableWriter {
    public:
        TableWriter(SqliteCopy& copy, const std::string& table, size_t width)
            : mCopy(copy), mTable(table), mWidth(width) {
            std::string row;
            for (size_t c = 0; c < width; ++c) row += c ? ", ?" : "(?";
            row += ")";
            const std::string into = "INSERT INTO " + sqlite::Identifier(table) + " VALUES ";
            mInsertOne = copy.Statement(into + row, table);
            const auto parameters =
                static_cast<size_t>(sqlite3_limit(copy.mConnection.get(), SQLITE_LIMIT_VARIABLE_NUMBER, -1));
            mRowsAnInsert = std::clamp<size_t>(parameters / std::max<size_t>(width, 1), 1, kRowsAnInsert);
            std::string rows = row;
            for (size_t r = 1; r < mRowsAnInsert; ++r) rows += ", " + row;
            mInsertMany = copy.Statement(into + rows, table);
        }

        void Add(const TableRow& row) {
            for (const RowValue& value : row) {
                mPending.push_back(value);
                mTextAt.push_back(mTexts.size());
                if (value.type == SQLITE_TEXT) mTexts += value.bytes;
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
                const RowValue& value = mPending[from + v];
                switch (value.type) {
                case SQLITE_INTEGER: sqlite3_bind_int64(statement, parameter, value.integer); break;
                case SQLITE_FLOAT: sqlite3_bind_double(statement, parameter, value.real); break;
                case SQLITE_TEXT:
                    sqlite3_bind_text(statement, parameter, mTexts.data() + mTextAt[from + v],
                                      static_cast<int>(value.bytes.size()), SQLITE_STATIC);
                    break;
                default: sqlite3_bind_null(statement, parameter); break;
                }
            }
            if (sqlite3_step(statement) != SQLITE_DONE) mCopy.Fail(mTable);
            sqlite3_reset(statement);
        }

        SqliteCopy& mCopy;
        const std::string& mTable;
        size_t mWidth;
        size_t mRowsAnInsert = 1;
        sqlite::Statement mInsertOne, mInsertMany;
        // The rows added but not written yet: their values one after another, their texts kept in mTexts (a row's
        // texts last only until the next is read) at the offsets mTextAt gives.
        std::vector<RowValue> mPending;
        std::vector<size_t> mTextAt;
        std::string mTexts;
    };

    AccessFile& mFile;
    std::map<std::string, HeldTable> mHeld;    // by name; before the connection, which reads them until it closes
    query::JetFunctionErrors mFunctionErrors;  // before the connection too, whose functions keep their errors there
    sqlite::Connection mConnection;
    std::vector<DefinedTable> mTables;     // in the order they were met
    std::set<const AccessObject*> mViews;  // each saved query made a view
};

StoredQueryRun::StoredQueryRun(AccessFile& file, const std::string& name) : mCopy(std::make_unique<SqliteCopy>(file)) {
    const AccessObject* query = mCopy->Find(name);
    if (!query || !IsQuery(*query)) throw QueryRefusal(name, NORVANTA_TEXT("access", "non esiste"));
    mName = query->name;
    std::vector<std::string> chain;
    const std::string sql = mCopy->Prepare(*query, chain, &mDeferred);
    // Prepared first on the tables still empty, so that a statement SQLite does not take is refused before any table
    // is read; its columns are those it has on them full.
    {
        const sqlite::Statement shape = mCopy->Statement(sql, mName);
        mColumns = sqlite3_column_count(shape.get());
        for (int column = 0; column < mColumns; ++column) {
            const char* columnName = sqlite3_column_name(shape.get(), column);
            mColumnNames.emplace_back(columnName != nullptr ? columnName : "");
        }
    }
    mCopy->Fill();
    if (!mDeferred.inWrittenOrder) {
        mStatement = mCopy->Statement(sql, mName);
        return;
    }
    mStatement = mCopy->Statement(mDeferred.inWrittenOrder->sql, mName);
    const auto count = static_cast<size_t>(sqlite3_column_count(mStatement.get()));
    std::vector<size_t> terms;
    for (const size_t fromEnd : mDeferred.inWrittenOrder->termsFromEnd) {
        if (fromEnd >= count) throw std::logic_error("the reader lost an ORDER BY term of " + mName);
        terms.push_back(count - 1 - fromEnd);
    }
    mSorted.emplace(static_cast<size_t>(mColumns), std::move(terms), mDeferred.descending);
}

StoredQueryRun::~StoredQueryRun() = default;

int StoredQueryRun::ColumnCount() const { return mColumns; }

// The outermost SELECT's DISTINCT is done here, by the key of each row (query/distinct_rows.h), rather than by
// SQLite's temporary b-tree, which searches and inserts each row through the collation: qryPrgmTutte takes 1,311
// rather than 3,126 million instructions (callgrind, the helper's work, placesB grown to 150,000 places). The first row
// of each set of equal ones is kept, in the query's order. Its TOP n counts the distinct rows, so it is done here too.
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

std::optional<double> StoredQueryRun::Number(int column) const {
    const query::RowValue& value = mRow.at(static_cast<size_t>(column));
    if (value.type == SQLITE_INTEGER) return static_cast<double>(value.integer);
    if (value.type == SQLITE_FLOAT) return value.real;
    return std::nullopt;
}

}  // namespace norvanta::access::reader
