#include "platform/access/reader/stored_query_run.h"

#include "platform/access/helper_limits.h"

#include "platform/access/query/jet_functions.h"
#include "platform/access/query/names.h"
#include "platform/access/query/select_query.h"
#include "platform/access/query/sqlite_quoting.h"
#include "platform/access/query/sqlite_select.h"
#include "platform/access/query/stored_query.h"
#include "platform/access/refusal.h"
#include "platform/storage/sqlite_handles.h"

#include <algorithm>
#include <set>
#include <vector>

namespace norvanta::access::reader {

using query::AddJetFunctions;
using query::CompoundSelect;
using query::Quoted;
using query::RebuildQuery;
using query::SameName;
using query::SelectQuery;
using query::SourceNames;
using query::SqliteIdentifier;
using query::SqliteSelect;
using query::SqliteUnion;
using query::ValidName;

namespace {

const char* DeclaredType(ColumnType type) {
    switch (type) {
    case ColumnType::Text: return "TEXT COLLATE JET";
    case ColumnType::Integer:
    case ColumnType::YesNo: return "INTEGER";
    case ColumnType::Real: return "REAL";
    case ColumnType::DateTime: return "TEXT";
    case ColumnType::Unread: break;
    }
    return "BLOB";
}

// The most rows one INSERT copies (CopyTable says why).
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
        Execute("PRAGMA temp_store = MEMORY; PRAGMA journal_mode = OFF; BEGIN", "");
    }

    // The SQLite statement of the stored query Name, with everything it reads made first. Where deferred is given
    // (the query the rows come from), a single SELECT leaves its DISTINCT and TOP to it.
    std::string Prepare(const AccessObject& query, std::vector<std::string>& chain, Deferred* deferred = nullptr) {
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
                CopyTable(*object);
            } else if (std::any_of(chain.begin(), chain.end(),
                                   [&](const std::string& n) { return SameName(n, object->name); })) {
                throw Refusal("la query " + Quoted(object->name) + " usa sé stessa" +
                              (SameName(object->name, query.name) ? "" : ", attraverso " + Quoted(query.name)));
            } else if (mViews.insert(object->name).second) {
                const std::string sql = Prepare(*object, chain);
                Execute("CREATE VIEW " + SqliteIdentifier(object->name) + " AS " + sql, object->name);
                // SQLite checks a view's names only when it is used: this makes it say now, for this query.
                Check("SELECT * FROM " + SqliteIdentifier(object->name), object->name);
            }
        }
        chain.pop_back();
        const auto isTable = [&](const std::string& source) {
            const AccessObject* object = Find(source);
            return object && IsTable(*object);
        };
        if (statement.parts.size() == 1 && statement.orderBy.empty()) {
            SelectQuery& select = statement.parts.front();
            if (deferred && select.distinct) {
                *deferred = {true, select.top};
                select.distinct = false;
                select.top.reset();
            }
            return SqliteSelect(query.name, select, isTable);
        }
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
        if (code == SQLITE_NOMEM)
            throw Refusal(query + " chiede più dei " + std::to_string(MaxSqliteMemory(mFile.Size()) >> 20) +
                          " MB di memoria che il programma le concede");
        throw Refusal(query + " non si può eseguire (" + message + ")");
    }

private:
    void Execute(const std::string& sql, const std::string& queryName) {
        if (sqlite3_exec(mConnection.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail(queryName);
    }

    void Check(const std::string& sql, const std::string& queryName) { Statement(sql, queryName); }

    // Copies the table into the database once, kRowsAnInsert rows an INSERT: starting and ending a statement for
    // each row was nearly half of the copy, 659 against 359 million instructions for the rows of 150,000 places
    // (callgrind, qryPrgmTutte; 64 rows an INSERT gain nothing more, 256 lose some).
    void CopyTable(const AccessObject& table) {
        if (!mTables.insert(table.name).second) return;
        storage::SqliteStatement insertOne, insertMany;
        size_t width = 0, rowsAnInsert = 1;
        // The rows read but not inserted yet: their values one after another, their texts kept in texts (a row's
        // texts last only until the next is read) at the offsets textAt gives.
        std::vector<TableValue> pending;
        std::vector<size_t> textAt;
        std::string texts;
        const auto insert = [&](sqlite3_stmt* statement, size_t from, size_t count) {
            for (size_t v = 0; v < count; ++v) {
                const int parameter = static_cast<int>(v + 1);
                const TableValue& value = pending[from + v];
                switch (value.kind) {
                case TableValue::Kind::Null: sqlite3_bind_null(statement, parameter); break;
                case TableValue::Kind::Integer: sqlite3_bind_int64(statement, parameter, value.integer); break;
                case TableValue::Kind::Real: sqlite3_bind_double(statement, parameter, value.real); break;
                case TableValue::Kind::Text:
                    sqlite3_bind_text(statement, parameter, texts.data() + textAt[from + v],
                                      static_cast<int>(value.text.size()), SQLITE_STATIC);
                    break;
                }
            }
            if (sqlite3_step(statement) != SQLITE_DONE) Fail(table.name);
            sqlite3_reset(statement);
        };
        mFile.ReadTable(
            table,
            [&](const std::vector<TableColumn>& columns) {
                std::string create = "CREATE TABLE " + SqliteIdentifier(table.name) + " (";
                std::string row;
                for (size_t c = 0; c < columns.size(); ++c) {
                    if (!ValidName(columns[c].name))
                        throw DamageRefusal("la tabella " + Quoted(table.name) + " ha una colonna dal nome non valido");
                    create += (c ? ", " : "") + SqliteIdentifier(columns[c].name) + " " + DeclaredType(columns[c].type);
                    row += c ? ", ?" : "(?";
                }
                Execute(create + ")", table.name);
                row += ")";
                width = columns.size();
                const std::string into = "INSERT INTO " + SqliteIdentifier(table.name) + " VALUES ";
                insertOne = Statement(into + row, table.name);
                const auto parameters =
                    static_cast<size_t>(sqlite3_limit(mConnection.get(), SQLITE_LIMIT_VARIABLE_NUMBER, -1));
                rowsAnInsert = std::clamp<size_t>(parameters / std::max<size_t>(width, 1), 1, kRowsAnInsert);
                std::string rows = row;
                for (size_t r = 1; r < rowsAnInsert; ++r) rows += ", " + row;
                insertMany = Statement(into + rows, table.name);
            },
            [&](const TableRow& row) {
                for (const TableValue& value : row) {
                    pending.push_back(value);
                    textAt.push_back(texts.size());
                    if (value.kind == TableValue::Kind::Text) texts += value.text;
                }
                if (pending.size() < rowsAnInsert * width) return;
                insert(insertMany.get(), 0, pending.size());
                pending.clear();
                textAt.clear();
                texts.clear();
            });
        for (size_t from = 0; from < pending.size(); from += width) insert(insertOne.get(), from, width);
    }

    AccessFile& mFile;
    storage::SqliteConnection mConnection;
    std::set<std::string> mTables;
    std::set<std::string> mViews;
};

StoredQueryRun::StoredQueryRun(AccessFile& file, const std::string& name) : mCopy(std::make_unique<SqliteCopy>(file)) {
    const AccessObject* query = mCopy->Find(name);
    if (!query || !IsQuery(*query)) throw Refusal("la query " + Quoted(name) + " non esiste");
    mName = query->name;
    std::vector<std::string> chain;
    mStatement = mCopy->Statement(mCopy->Prepare(*query, chain, &mDeferred), mName);
}

StoredQueryRun::~StoredQueryRun() = default;

int StoredQueryRun::ColumnCount() const { return sqlite3_column_count(mStatement.get()); }

// The outermost SELECT's DISTINCT is done here, by a hash of the rows' keys (query/distinct_rows.h), rather than by
// SQLite's temporary b-tree, whose search and insert of each row through the collation cost 92 of the 218 million
// instructions of qryPrgmTutte of 9,000 places (callgrind); the first row of each set of equal ones is kept, in
// the query's order. Its TOP n counts the distinct rows, so it is done here too.
bool StoredQueryRun::Next() {
    for (;;) {
        if (mDeferred.top && mGiven == *mDeferred.top) return false;
        const int rc = sqlite3_step(mStatement.get());
        if (rc != SQLITE_ROW) {
            if (rc != SQLITE_DONE) mCopy->Fail(mName);
            return false;
        }
        if (!mDeferred.distinct || mDistinct.IsNew(mStatement.get())) {
            ++mGiven;
            return true;
        }
    }
}

// As DistinctRows::IsNew, from the column's value asked for once: 4.2 against 7.9 million instructions (callgrind,
// qryPrgmTutte of 9,000 places).
std::optional<std::string_view> StoredQueryRun::Value(int column) const {
    sqlite3_value* value = sqlite3_column_value(mStatement.get(), column);
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL) return std::nullopt;
    const void* bytes = type == SQLITE_BLOB ? sqlite3_value_blob(value) : sqlite3_value_text(value);
    if (!bytes) return std::string_view();
    return std::string_view(static_cast<const char*>(bytes), static_cast<size_t>(sqlite3_value_bytes(value)));
}

}  // namespace norvanta::access::reader
