#include "platform/dao/dao.h"

#include <sqlite3.h>

#include <filesystem>
#include <utility>
#include <system_error>

namespace dao {

namespace fs = std::filesystem;

namespace {

std::string Quoted(std::string_view Name) {
    std::string out = "\"";
    out += Name;
    return out + "\"";
}

// Name quoted as an SQL identifier, so that any query name reads as a name and never as SQL.
std::string QuotedIdentifier(std::string_view Name) {
    std::string out = "\"";
    for (char c : Name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace

// The open SQLite handle. Database and its row sources share it, so it closes after the last of them.
class Connection {
public:
    Connection(std::string FileName, sqlite3* Handle) : mFileName(std::move(FileName)), mHandle(Handle) {}
    ~Connection() { sqlite3_close_v2(mHandle); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const std::string& FileName() const { return mFileName; }
    sqlite3* Handle() const { return mHandle; }

    // "Norvanta.mdb: CAUSE."
    [[noreturn]] void Fail(const std::string& Cause) const { throw DaoError(mFileName + ": " + Cause + "."); }

    // The message for a failed SQLite call, worded after its result code.
    [[noreturn]] void FailSqlite(int Code) const {
        const std::string detail = sqlite3_errmsg(mHandle);
        switch (Code & 0xff) {
        case SQLITE_NOTADB: Fail("non è un database valido");
        case SQLITE_CORRUPT: Fail("il database è danneggiato (" + detail + ")");
        default: Fail("errore di lettura (" + detail + ")");
        }
    }

    // A statement that is finalized when it goes out of scope.
    sqlite3_stmt* Prepare(const std::string& Sql) const {
        sqlite3_stmt* statement = nullptr;
        const int rc = sqlite3_prepare_v2(mHandle, Sql.c_str(), static_cast<int>(Sql.size()), &statement, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(statement);
            FailSqlite(rc);
        }
        return statement;
    }

private:
    std::string mFileName;
    sqlite3* mHandle;
};

namespace {

// Owns a statement for the length of one check.
struct StatementGuard {
    sqlite3_stmt* Statement;
    ~StatementGuard() { sqlite3_finalize(Statement); }
};

// Reads the schema once, so that a file that is not a database, or a damaged one, is reported on opening.
void CheckIsDatabase(const Connection& Db) {
    StatementGuard guard{Db.Prepare("SELECT count(*) FROM sqlite_schema")};
    const int rc = sqlite3_step(guard.Statement);
    if (rc != SQLITE_ROW) Db.FailSqlite(rc);
}

bool HasQuery(const Connection& Db, std::string_view Name) {
    // SQLite resolves names ignoring ASCII case, and so does this look-up.
    StatementGuard guard{Db.Prepare("SELECT 1 FROM sqlite_schema WHERE type IN ('view', 'table') AND name = ?1 COLLATE NOCASE")};
    sqlite3_bind_text(guard.Statement, 1, Name.data(), static_cast<int>(Name.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(guard.Statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Db.FailSqlite(rc);
    return rc == SQLITE_ROW;
}

}  // namespace

// --- Field ---------------------------------------------------------------------------------------------

std::string Field::Value() const {
    switch (sqlite3_column_type(mStatement, mColumn)) {
    case SQLITE_NULL: return {};
    case SQLITE_BLOB: {
        const void* bytes = sqlite3_column_blob(mStatement, mColumn);
        const int size = sqlite3_column_bytes(mStatement, mColumn);
        return size > 0 ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(size)) : std::string();
    }
    default: {
        // Integers and reals come back as SQLite prints them; texts as their bytes.
        const unsigned char* text = sqlite3_column_text(mStatement, mColumn);
        const int size = sqlite3_column_bytes(mStatement, mColumn);
        return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
    }
    }
}

// --- Recordset -----------------------------------------------------------------------------------------

Recordset::Recordset(std::shared_ptr<Connection> Owner, sqlite3_stmt* Statement, std::string Name)
    : mConnection(std::move(Owner)), mStatement(Statement), mName(std::move(Name)) {}

Recordset::~Recordset() { sqlite3_finalize(mStatement); }

Field Recordset::Fields(int i) const {
    if (mEof) throw std::out_of_range("recordset: no current row (past the last row)");
    if (i < 0 || i >= ColumnCount()) throw std::out_of_range("recordset: no column " + std::to_string(i));
    return Field(mStatement, i);
}

void Recordset::MoveNext() {
    if (mEof) throw std::out_of_range("recordset: MoveNext past the last row");
    Step();
}

int Recordset::ColumnCount() const { return sqlite3_column_count(mStatement); }

const std::string& Recordset::FileName() const { return mConnection->FileName(); }

void Recordset::Step() {
    const int rc = sqlite3_step(mStatement);
    if (rc == SQLITE_ROW) return;
    if (rc == SQLITE_DONE) {
        mEof = true;
        return;
    }
    mConnection->FailSqlite(rc);
}

// --- Database ------------------------------------------------------------------------------------------

std::unique_ptr<Recordset> Database::OpenRecordset(std::string_view Name) {
    const Connection& db = *mConnection;
    if (!HasQuery(db, Name)) db.Fail("la query " + Quoted(Name) + " non esiste");
    // The Recordset owns the statement from here on, so a failure below finalizes it.
    std::unique_ptr<Recordset> rows(new Recordset(mConnection, db.Prepare("SELECT * FROM " + QuotedIdentifier(Name)),
                                                  std::string(Name)));
    if (rows->ColumnCount() < 5) db.Fail("la query " + Quoted(Name) + " ha meno di 5 colonne");
    rows->Step();
    return rows;
}

const std::string& Database::FileName() const { return mConnection->FileName(); }

// --- DBEngine ------------------------------------------------------------------------------------------

std::unique_ptr<Database> DBEngine::OpenDatabase(std::string_view Name, bool ReadOnly) {
    const std::string fileName(Name);
    if (!ReadOnly) throw std::logic_error("dao: only read-only access exists");

    // SQLite would say only "unable to open database file"; these two say what is wrong and where.
    std::error_code error;
    const fs::path path(fileName);
    const auto status = fs::status(path, error);
    if (!fs::exists(status)) {
        const fs::path folder = fs::absolute(path, error).parent_path();
        throw DaoError(fileName + ": il file non esiste nella cartella " + folder.string() + ".");
    }
    if (fs::is_directory(status)) throw DaoError(fileName + ": è una cartella, non un file.");

    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(fileName.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
    auto connection = std::make_shared<Connection>(fileName, handle);
    if (rc != SQLITE_OK) {
        if (!handle) throw DaoError(fileName + ": il file non si può aprire (memoria esaurita).");
        connection->Fail(std::string("il file non si può aprire (") + sqlite3_errmsg(handle) + ")");
    }
    // A hostile file must not be able to run anything but plain reads: no writes to the schema through
    // pragmas, no functions with side effects called from views, no extensions.
    for (const auto& [option, value] : {std::pair{SQLITE_DBCONFIG_DEFENSIVE, 1}, std::pair{SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
                                       std::pair{SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0}}) {
        if (sqlite3_db_config(handle, option, value, nullptr) != SQLITE_OK)
            throw std::runtime_error("dao: SQLite refused configuration option " + std::to_string(option));
    }
    CheckIsDatabase(*connection);
    return std::unique_ptr<Database>(new Database(std::move(connection)));
}

}  // namespace dao
