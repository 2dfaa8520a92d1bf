#include "platform/storage/sqlite_places.h"

#include "data/load_error.h"
#include "data/place_source_rules.h"
#include "platform/sqlite/handles.h"
#include "platform/sqlite/memory_limit.h"
#include "platform/sqlite/quoting.h"
#include "platform/storage/read_only_uri.h"

#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace norvanta::storage {

namespace {

using data::LoadError;
using data::Message;
using sqlite::MaxSqliteMemory;

// The processor time the calling thread has used.
std::chrono::nanoseconds ThreadProcessorTime() {
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
}

// SQLite's fchown, replaced: the owner of every file stays as it is.
int KeepOwner(int, uid_t, gid_t) { return 0; }

// SQLite's lstat, replaced: nothing in /proc is a link to resolve. SQLite resolves every link in a path, and would
// resolve a path through an open folder, /proc/self/fd/N/NAME, into the one too long for it that the open folder
// stands for (read_only_uri.h).
int KeepOpenFolderPaths(const char* path, struct stat* info) {
    return std::string_view(path).starts_with("/proc/") ? stat(path, info) : lstat(path, info);
}

// The process-wide settings (see the header): the heap's cap for each file opened, the rest once.
void RestrictProcess(std::uintmax_t fileBytes) {
    sqlite3_hard_heap_limit64(static_cast<sqlite3_int64>(MaxSqliteMemory(fileBytes)));
    [[maybe_unused]] static const bool done = [] {
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        if (vfs == nullptr || vfs->iVersion < 3 ||
            vfs->xSetSystemCall(vfs, "fchown", reinterpret_cast<sqlite3_syscall_ptr>(&KeepOwner)) != SQLITE_OK ||
            vfs->xSetSystemCall(vfs, "lstat", reinterpret_cast<sqlite3_syscall_ptr>(&KeepOpenFolderPaths)) != SQLITE_OK)
            throw std::runtime_error("SQLite's file system layer does not let fchown and lstat be replaced");
        return true;
    }();
}

// The file opened read-only, so that it can run nothing but plain reads, within the bounds of the header.
class Database {
public:
    explicit Database(const std::string& file)
        : mFile(file),
          mDatabase(ReadOnlyDatabaseOf(file)),
          mReadTime(MaxReadTime(mDatabase.bytes)),
          mWallDeadline(std::chrono::steady_clock::now() + mReadTime),
          mDeadline(ThreadProcessorTime() + mReadTime) {
        RestrictProcess(mDatabase.bytes);
        sqlite3* connection = nullptr;
        const int rc = sqlite3_open_v2(mDatabase.uri.c_str(), &connection,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        mConnection.reset(connection);
        if (!connection)
            Fail(NORVANTA_TEXT("storage",
                               "il file non si può aprire: la memoria non basta; chiudi altri programmi e "
                               "riprova"));
        sqlite3_extended_result_codes(connection, 1);
        if (rc != SQLITE_OK) FailSqlite(rc);
        Restrict();
    }

    // "Norvanta.mdb: CAUSE."
    [[noreturn]] void Fail(Message cause) const { throw LoadError(mFile, std::move(cause)); }

    // The message for a failed SQLite call, worded after its (extended) result code.
    [[noreturn]] void FailSqlite(int code) const {
        const std::string detail = sqlite3_errmsg(mConnection.get());
        if (code == SQLITE_READONLY_ROLLBACK)
            Fail(Message(NORVANTA_TEXT("storage",
                                       "il database ha una modifica interrotta, da annullare con "
                                       "%1-journal, e il programma non scrive nulla; aprire e chiudere il "
                                       "database una volta con sqlite3 lo rimette in ordine"),
                         mDatabase.path));
        switch (code & 0xff) {
        case SQLITE_NOTADB:
            Fail(NORVANTA_TEXT("storage", "non è un database valido; rifallo con norvanta-mkdb dal file dei luoghi"));
        case SQLITE_CORRUPT:
            Fail(Message(NORVANTA_TEXT("storage",
                                       "il database è danneggiato (%1); rifallo con norvanta-mkdb dal file "
                                       "dei luoghi"),
                         detail));
        case SQLITE_INTERRUPT:
            Fail(Message(NORVANTA_TEXT("storage",
                                       "la lettura è stata interrotta dopo %1 secondi di calcolo: la query "
                                       "non arriva alla fine; rendila più semplice"),
                         mReadTime.count()));
        case SQLITE_NOMEM:
            Fail(Message(NORVANTA_TEXT("storage",
                                       "la lettura chiede a SQLite più dei %1 MB di memoria che il "
                                       "programma gli concede; rendi la query più semplice"),
                         MaxSqliteMemory(mDatabase.bytes) >> 20));
        case SQLITE_TOOBIG:
            Fail(Message(NORVANTA_TEXT("storage", "la query produce un valore più lungo di %1 byte"),
                         data::kMaxNameBytes));
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            Fail(NORVANTA_TEXT("storage",
                               "il database è bloccato da un altro programma che lo sta scrivendo; "
                               "riprova quando ha finito"));
        default:
            // Views and triggers of a file may use only the functions and virtual tables SQLite marks innocuous
            // (trusted_schema is off); SQLite words the refusal "unsafe use of NAME".
            if (detail.starts_with("unsafe use of "))
                Fail(Message(NORVANTA_TEXT("storage",
                                           "una vista usa una funzione o una tabella virtuale che il "
                                           "programma non permette (%1)"),
                             detail));
            Fail(Message(NORVANTA_TEXT("storage", "errore di lettura (%1)"), detail));
        }
    }

    // The bytes the rows are read from: the database's and its -wal's.
    std::uintmax_t Bytes() const { return mDatabase.bytes; }

    sqlite::Statement Prepare(const std::string& sql) const {
        sqlite3_stmt* statement = nullptr;
        const int rc =
            sqlite3_prepare_v2(mConnection.get(), sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr);
        sqlite::Statement owned(statement);
        if (rc != SQLITE_OK) FailSqlite(rc);
        return owned;
    }

    // Steps a statement: true on a row, false past the last; a failure throws.
    bool Step(sqlite3_stmt* statement) const {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        FailSqlite(rc);
    }

private:
    // A hostile file must not be able to run anything but plain reads: no writes to the schema through pragmas,
    // no functions with side effects called from views, no extensions, no checkpoint when the handle closes, no
    // temporary files; and it must end within the bounds of the header.
    void Restrict() {
        sqlite3* connection = mConnection.get();
        for (const auto& [option, value] :
             {std::pair{SQLITE_DBCONFIG_DEFENSIVE, 1}, std::pair{SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
              std::pair{SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0}, std::pair{SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0},
              std::pair{SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1}}) {
            if (sqlite3_db_config(connection, option, value, nullptr) != SQLITE_OK)
                throw std::runtime_error("SQLite refused configuration option " + std::to_string(option));
        }
        sqlite3_limit(connection, SQLITE_LIMIT_LENGTH, static_cast<int>(data::kMaxNameBytes));
        sqlite3_progress_handler(connection, 1000, &PastDeadline, this);
        sqlite3_busy_timeout(connection, 1000);
        // Sorts and temporary tables stay in memory, where the heap's cap bounds them; cell_size_check makes
        // SQLite test every b-tree cell against its page, as it should for a file of unknown origin. The rows are
        // read once, in one pass: a cache of 256 KiB rather than SQLite's 2 MiB keeps the pages a b-tree's walk
        // comes back to, and reuses the others' memory instead of touching new memory for each page read: the
        // world's start-up takes 8,635 page faults instead of 9,030 (medians of 7 launches, perf stat) and its
        // reading as many instructions (341.3 M, callgrind).
        const int rc = sqlite3_exec(connection,
                                    "PRAGMA temp_store = MEMORY; PRAGMA cell_size_check = ON; PRAGMA cache_size = -256",
                                    nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) FailSqlite(rc);
    }

    // Called by SQLite every thousand steps of a statement, on the thread that reads; a nonzero result interrupts it
    // (SQLITE_INTERRUPT). A thread uses no more processor time than the wall clock shows passing, so before
    // mWallDeadline the processor time need not be asked for: that is a system call, where the wall clock is read
    // in the process (vDSO). Reading the world's 148,038 places calls this 1,628 times, 0.3 us each asking the
    // processor time, 0.04 us asking the wall clock.
    static int PastDeadline(void* self) {
        const auto& db = *static_cast<Database*>(self);
        if (std::chrono::steady_clock::now() < db.mWallDeadline) return 0;
        return ThreadProcessorTime() >= db.mDeadline ? 1 : 0;
    }

    std::string mFile;
    ReadOnlyDatabase mDatabase;
    std::chrono::seconds mReadTime;
    std::chrono::steady_clock::time_point mWallDeadline;  // mReadTime after the wall clock read before mDeadline's
    std::chrono::nanoseconds mDeadline;                   // in the reading thread's processor time
    sqlite::Connection mConnection;
};

// Reads the schema once, so that a file that is not a database, or a damaged one, is reported on opening; and
// measures it against the bounds of the header.
void CheckSchema(const Database& db) {
    const sqlite::Statement statement =
        db.Prepare("SELECT count(*), total(length(CAST(sql AS BLOB))) FROM sqlite_schema");
    if (!db.Step(statement.get()))
        db.Fail(NORVANTA_TEXT("storage",
                              "il database non ha uno schema leggibile; rifallo con norvanta-mkdb dal "
                              "file dei luoghi"));
    const int64_t objects = sqlite3_column_int64(statement.get(), 0);
    const int64_t bytes = sqlite3_column_int64(statement.get(), 1);
    if (objects > kMaxSchemaObjects)
        db.Fail(Message(NORVANTA_TEXT("storage",
                                      "il database ha %1 oggetti (tabelle, viste, indici, trigger), più "
                                      "dei %2 che il programma legge"),
                        objects, kMaxSchemaObjects));
    if (bytes > kMaxSchemaBytes)
        db.Fail(Message(NORVANTA_TEXT("storage",
                                      "le definizioni di tabelle e viste del database occupano %1 byte, "
                                      "più dei %2 che il programma legge"),
                        bytes, kMaxSchemaBytes));
}

bool HasQuery(const Database& db, std::string_view name) {
    // SQLite resolves names ignoring ASCII case, and so does this look-up.
    const sqlite::Statement statement =
        db.Prepare("SELECT 1 FROM sqlite_schema WHERE type IN ('view', 'table') AND name = ?1 COLLATE NOCASE");
    sqlite3_bind_text(statement.get(), 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    return db.Step(statement.get());
}

// Whether the database keeps its texts as UTF-8, as ours do (SQLite may keep them as UTF-16 instead).
bool KeepsUtf8(const Database& db) {
    const sqlite::Statement statement = db.Prepare("PRAGMA encoding");
    if (!db.Step(statement.get())) return false;
    const unsigned char* encoding = sqlite3_column_text(statement.get(), 0);
    return encoding != nullptr && std::string_view(reinterpret_cast<const char*>(encoding)) == "UTF-8";
}

// Integers and reals come back as SQLite prints them, texts and blobs as their bytes; NULL as no value. The bytes
// stay valid until the statement steps again. Where texts are kept as UTF-8, a blob asked for as text keeps its
// bytes; elsewhere SQLite would convert a blob's bytes, and a blob is read as one. The column's value is asked for
// once, then its type, bytes and size from the value (SQLite allows that on the thread that alone uses the
// connection, as here): at a million places the reading thread takes 392 ms of processor time instead of 440 asking
// the column for its text, then its size (medians of 5, release build, loaded machine).
// Where texts are kept as UTF-8, the value's text is asked for first, and its type only when there is none (NULL, or
// an empty blob, or memory that ran out): a call fewer for each value. With the source rules' check inline and the
// batches' NULLs marked in their ends (place_source_rules.h, places_builder_thread.h), at a million places the
// reading thread takes 383 ms of processor time instead of 436 (medians of 4 launches, perf, release build).
std::optional<std::string_view> ReadValue(sqlite3_stmt* statement, int column, bool utf8) {
    sqlite3_value* value = sqlite3_column_value(statement, column);
    if (utf8) {
        const unsigned char* text = sqlite3_value_text(value);
        if (text == nullptr) {
            if (sqlite3_value_type(value) == SQLITE_NULL) return std::nullopt;
            return std::string_view();
        }
        return std::string_view(reinterpret_cast<const char*>(text),
                                static_cast<std::size_t>(std::max(sqlite3_value_bytes(value), 0)));
    }
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL) return std::nullopt;
    const void* bytes = type != SQLITE_BLOB ? sqlite3_value_text(value) : sqlite3_value_blob(value);
    const int size = sqlite3_value_bytes(value);
    if (bytes == nullptr || size <= 0) return std::string_view();
    return std::string_view(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

// A latitude or longitude, as a number: a real or an integer, or a text that is one; nothing for NULL. Throws
// data::CoordinatesRefused for a value that is no number.
std::optional<double> DegreesOf(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL: return std::nullopt;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return sqlite3_value_double(value);
    default: break;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return data::DegreesOfText(std::string_view(text != nullptr ? text : "",
                                                static_cast<std::size_t>(std::max(sqlite3_value_bytes(value), 0))));
}

// Where the place of the current row is: columns 5 and 6, latitude and longitude, both or neither. Each column's value
// is asked for once, as for the names: the world's 148,038 places are read in 341.8 M instructions instead of 355.1 M
// asking the column for its type, then its number (callgrind). Two reals on the earth, as most places have, are taken
// as they are, without the general case's optionals and calls: the reading thread takes 330.7 M instead of 337.0 M
// (callgrind, the world's start-up).
std::optional<data::Coordinates> ReadWhere(const Database& db, sqlite3_stmt* statement, std::int64_t place,
                                           std::string_view query) {
    sqlite3_value* const latitude = sqlite3_column_value(statement, 5);
    sqlite3_value* const longitude = sqlite3_column_value(statement, 6);
    if (sqlite3_value_type(latitude) == SQLITE_FLOAT && sqlite3_value_type(longitude) == SQLITE_FLOAT) {
        const data::Coordinates where{sqlite3_value_double(latitude), sqlite3_value_double(longitude)};
        if (data::IsOnEarth(where)) [[likely]]
            return where;
    }
    try {
        return data::WhereOf(DegreesOf(latitude), DegreesOf(longitude));
    } catch (const data::CoordinatesRefused& refused) {
        db.Fail(Message(NORVANTA_TEXT("storage", "la query \"%1\" dà al luogo %2 %3"), query, place, refused.Said()));
    }
}

}  // namespace

std::chrono::seconds MaxReadTime(std::uintmax_t fileBytes) {
    return kBaseReadTime + std::chrono::seconds(fileBytes / kFileBytesPerSecond);
}

void ReadSqlitePlaceRows(const std::string& file, std::string_view query, data::RowSink& sink) {
    const Database db(file);
    CheckSchema(db);
    if (!HasQuery(db, query)) db.Fail(Message(NORVANTA_TEXT("storage", "la query \"%1\" non esiste"), query));
    const sqlite::Statement statement = db.Prepare("SELECT * FROM " + sqlite::Identifier(query));
    if (sqlite3_column_count(statement.get()) < 5)
        db.Fail(Message(NORVANTA_TEXT("storage",
                                      "la query \"%1\" ha meno di 5 colonne; dopo la prima vuole zona, "
                                      "regione, provincia e città"),
                        query));

    const bool utf8 = KeepsUtf8(db);
    // Columns 5 and 6, where the query has them, are the places' latitude and longitude.
    const bool located = sqlite3_column_count(statement.get()) >= 7;
    data::SourceRules rules(db.Bytes());
    data::PlaceValues values;
    std::int64_t place = 0;
    while (db.Step(statement.get())) {
        ++place;
        for (int column = 1; column <= 4; ++column)
            values[static_cast<std::size_t>(column - 1)] = ReadValue(statement.get(), column, utf8);
        if (located) values.where = ReadWhere(db, statement.get(), place, query);
        if (auto broken = rules.Check(values))
            db.Fail(Message(NORVANTA_TEXT("storage", "la query \"%1\" %2"), query, std::move(*broken)));
        sink.Add(values);
    }
}

}  // namespace norvanta::storage
