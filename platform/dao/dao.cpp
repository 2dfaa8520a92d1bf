#include "platform/dao/dao.h"

#include "platform/dao/read_only_uri.h"

#include <sqlite3.h>

#include <sys/types.h>

#include <utility>

namespace dao {

namespace {

using Clock = std::chrono::steady_clock;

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

// SQLite's fchown, replaced: the owner of every file stays as it is.
int KeepOwner(int, uid_t, gid_t) { return 0; }

// The process-wide settings (see the header), made once.
void RestrictProcess() {
    [[maybe_unused]] static const bool done = [] {
        sqlite3_hard_heap_limit64(kMaxSqliteMemory);
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        if (vfs == nullptr || vfs->iVersion < 3 ||
            vfs->xSetSystemCall(vfs, "fchown", reinterpret_cast<sqlite3_syscall_ptr>(&KeepOwner)) != SQLITE_OK)
            throw std::runtime_error("dao: SQLite's file system layer does not let fchown be replaced");
        return true;
    }();
}

struct HandleCloser {
    void operator()(sqlite3* Handle) const { sqlite3_close_v2(Handle); }
};

}  // namespace

// The open SQLite handle. Database and its row sources share it, so it closes after the last of them.
class Connection {
public:
    // Opens FileName read-only, so that it can run nothing but plain reads, within the bounds of the header.
    explicit Connection(std::string FileName) : mFileName(std::move(FileName)), mDeadline(Clock::now() + kMaxReadTime) {
        RestrictProcess();
        const std::string uri = ReadOnlyUri(mFileName);
        sqlite3* handle = nullptr;
        const int rc = sqlite3_open_v2(uri.c_str(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        mHandle.reset(handle);
        if (!handle) Fail("il file non si può aprire (memoria esaurita)");
        sqlite3_extended_result_codes(handle, 1);
        if (rc != SQLITE_OK) FailSqlite(rc);
        Restrict();
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const std::string& FileName() const { return mFileName; }
    sqlite3* Handle() const { return mHandle.get(); }

    // "Norvanta.mdb: CAUSE."
    [[noreturn]] void Fail(const std::string& Cause) const { throw DaoError(mFileName + ": " + Cause + "."); }

    // The message for a failed SQLite call, worded after its (extended) result code.
    [[noreturn]] void FailSqlite(int Code) const {
        const std::string detail = sqlite3_errmsg(Handle());
        if (Code == SQLITE_READONLY_ROLLBACK)
            Fail("il database ha una modifica interrotta, da annullare con " + mFileName +
                 "-journal, e il programma non scrive nulla; aprire e chiudere il database una volta con sqlite3 lo "
                 "rimette in ordine");
        switch (Code & 0xff) {
        case SQLITE_NOTADB: Fail("non è un database valido");
        case SQLITE_CORRUPT: Fail("il database è danneggiato (" + detail + ")");
        case SQLITE_INTERRUPT:
            Fail("la lettura è stata interrotta dopo " + std::to_string(kMaxReadTime.count()) +
                 " secondi: la query non arriva alla fine");
        case SQLITE_NOMEM:
            Fail("la lettura chiede a SQLite più dei " + std::to_string(kMaxSqliteMemory >> 20) +
                 " MB di memoria che il programma gli concede");
        case SQLITE_TOOBIG: Fail("la query produce un valore più lungo di " + std::to_string(kMaxValueBytes) + " byte");
        case SQLITE_BUSY:
        case SQLITE_LOCKED: Fail("il database è bloccato da un altro programma che lo sta scrivendo");
        default:
            // Views and triggers of a file may use only the functions and virtual tables SQLite marks
            // innocuous (trusted_schema is off); SQLite words the refusal "unsafe use of NAME".
            if (detail.starts_with("unsafe use of "))
                Fail("una vista usa una funzione o una tabella virtuale che il programma non permette (" + detail + ")");
            Fail("errore di lettura (" + detail + ")");
        }
    }

    // A statement that is finalized when it goes out of scope.
    sqlite3_stmt* Prepare(const std::string& Sql) const {
        sqlite3_stmt* statement = nullptr;
        const int rc = sqlite3_prepare_v2(Handle(), Sql.c_str(), static_cast<int>(Sql.size()), &statement, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(statement);
            FailSqlite(rc);
        }
        return statement;
    }

private:
    // A hostile file must not be able to run anything but plain reads: no writes to the schema through pragmas,
    // no functions with side effects called from views, no extensions, no checkpoint when the handle closes,
    // no temporary files; and it must end within the bounds of the header.
    void Restrict() {
        sqlite3* handle = Handle();
        for (const auto& [option, value] :
             {std::pair{SQLITE_DBCONFIG_DEFENSIVE, 1}, std::pair{SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
              std::pair{SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0}, std::pair{SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0},
              std::pair{SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1}}) {
            if (sqlite3_db_config(handle, option, value, nullptr) != SQLITE_OK)
                throw std::runtime_error("dao: SQLite refused configuration option " + std::to_string(option));
        }
        sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
        sqlite3_progress_handler(handle, 1000, &PastDeadline, this);
        sqlite3_busy_timeout(handle, 1000);
        // Sorts and temporary tables stay in memory, where kMaxSqliteMemory bounds them; cell_size_check makes
        // SQLite test every b-tree cell against its page, as it should for a file of unknown origin.
        const int rc = sqlite3_exec(handle, "PRAGMA temp_store = MEMORY; PRAGMA cell_size_check = ON", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) FailSqlite(rc);
    }

    // Called by SQLite every thousand steps of a statement; a nonzero result interrupts it (SQLITE_INTERRUPT).
    static int PastDeadline(void* Self) { return Clock::now() >= static_cast<Connection*>(Self)->mDeadline ? 1 : 0; }

    std::string mFileName;
    Clock::time_point mDeadline;
    std::unique_ptr<sqlite3, HandleCloser> mHandle;
};

namespace {

// Owns a statement for the length of one check.
struct StatementGuard {
    sqlite3_stmt* Statement;
    ~StatementGuard() { sqlite3_finalize(Statement); }
};

// Reads the schema once, so that a file that is not a database, or a damaged one, is reported on opening; and
// measures it against the bounds of the header.
void CheckIsDatabase(const Connection& Db) {
    StatementGuard guard{Db.Prepare("SELECT count(*), total(length(CAST(sql AS BLOB))) FROM sqlite_schema")};
    const int rc = sqlite3_step(guard.Statement);
    if (rc != SQLITE_ROW) Db.FailSqlite(rc);
    const int64_t objects = sqlite3_column_int64(guard.Statement, 0);
    const int64_t bytes = sqlite3_column_int64(guard.Statement, 1);
    if (objects > kMaxSchemaObjects)
        Db.Fail("il database ha " + std::to_string(objects) + " oggetti (tabelle, viste, indici, trigger), più dei " +
                std::to_string(kMaxSchemaObjects) + " che il programma legge");
    if (bytes > kMaxSchemaBytes)
        Db.Fail("le definizioni di tabelle e viste del database occupano " + std::to_string(bytes) + " byte, più dei " +
                std::to_string(kMaxSchemaBytes) + " che il programma legge");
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
    if (!ReadOnly) throw std::logic_error("dao: only read-only access exists");
    auto connection = std::make_shared<Connection>(std::string(Name));
    CheckIsDatabase(*connection);
    return std::unique_ptr<Database>(new Database(std::move(connection)));
}

}  // namespace dao
