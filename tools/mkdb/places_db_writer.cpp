#include "tools/mkdb/places_db_writer.h"

#include "platform/storage/sqlite_handles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace norvanta::mkdb {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSchema =
    "CREATE TABLE places (id INTEGER PRIMARY KEY, zone TEXT, region TEXT, province TEXT, city TEXT);"
    "CREATE VIEW \"qryPrgmTutte\" AS SELECT id, zone, region, province, city FROM places ORDER BY id;";

fs::path FolderOf(const fs::path& target) { return target.has_parent_path() ? target.parent_path() : fs::path("."); }

std::string SystemCause() { return std::strerror(errno); }

// A file beside the target that the rows are written to; removed unless it was moved into place.
class TempFile {
public:
    explicit TempFile(const fs::path& target) {
        std::string name = (FolderOf(target) / ('.' + target.filename().string()).append(".tmp-XXXXXX")).string();
        const int fd = mkstemp(name.data());
        if (fd < 0)
            throw WriteError(target.string() + ": non si può creare un file nella cartella " +
                             FolderOf(target).string() + " (" + SystemCause() + ").");
        // mkstemp makes the file private; the database gets the usual permissions instead.
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
        close(fd);
        mPath = name;
    }
    ~TempFile() {
        if (!mPath.empty()) std::remove(mPath.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& Path() const { return mPath; }
    void Release() { mPath.clear(); }

private:
    std::string mPath;
};

// The open temporary database; every SQLite failure becomes a WriteError naming the target.
class Writer {
public:
    Writer(const std::string& path, const fs::path& target) : mTarget(target.string()) {
        sqlite3* connection = nullptr;
        const int rc = sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
        mConnection.reset(connection);
        if (rc != SQLITE_OK) Fail();
    }

    void Exec(const char* sql) {
        if (sqlite3_exec(mConnection.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail();
    }

    void Insert(sqlite3_int64 id, const data::PlaceRow& row) {
        if (!mInsert) {
            sqlite3_stmt* insert = nullptr;
            const int rc = sqlite3_prepare_v2(mConnection.get(), "INSERT INTO places VALUES (?1, ?2, ?3, ?4, ?5)", -1,
                                              &insert, nullptr);
            mInsert.reset(insert);
            if (rc != SQLITE_OK) Fail();
        }
        sqlite3_stmt* insert = mInsert.get();
        sqlite3_reset(insert);
        sqlite3_bind_int64(insert, 1, id);
        int column = 2;
        for (const std::optional<std::string>& field : row) {
            if (field)
                sqlite3_bind_text(insert, column, field->data(), static_cast<int>(field->size()), SQLITE_STATIC);
            else
                sqlite3_bind_null(insert, column);
            ++column;
        }
        if (sqlite3_step(insert) != SQLITE_DONE) Fail();
    }

    // Closes the database, so that a failure to write its last pages is reported before it is moved into place.
    void Close() {
        mInsert.reset();
        if (sqlite3_close(mConnection.get()) != SQLITE_OK) Fail();
        mConnection.release();
    }

private:
    [[noreturn]] void Fail() const {
        throw WriteError(mTarget + ": errore di scrittura (" +
                         (mConnection ? sqlite3_errmsg(mConnection.get()) : "memoria esaurita") + ").");
    }

    std::string mTarget;
    storage::SqliteConnection mConnection;
    storage::SqliteStatement mInsert;
};

// Moves the finished file to target. Without overwrite the move fails when target exists, even when it appeared
// after the check at the start.
void MoveIntoPlace(const std::string& from, const fs::path& target, bool overwrite) {
    const int rc = overwrite ? std::rename(from.c_str(), target.c_str())
                             : renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    if (rc == 0) return;
    if (errno == EEXIST) throw WriteError(target.string() + ": il file esiste già; per sostituirlo usa --force.");
    throw WriteError(target.string() + ": il file non si può scrivere (" + SystemCause() + ").");
}

}  // namespace

void WritePlacesDb(const std::vector<data::PlaceRow>& rows, const fs::path& target, bool overwrite) {
    std::error_code error;
    if (!overwrite && fs::exists(fs::symlink_status(target, error)))
        throw WriteError(target.string() + ": il file esiste già; per sostituirlo usa --force.");

    TempFile temp(target);
    {
        Writer db(temp.Path(), target);
        // The temporary file is thrown away on any failure, so it needs no rollback journal on disk.
        db.Exec("PRAGMA journal_mode = MEMORY");
        db.Exec("BEGIN");
        db.Exec(kSchema);
        sqlite3_int64 id = 0;
        for (const data::PlaceRow& row : rows) db.Insert(++id, row);
        db.Exec("COMMIT");
        db.Close();
    }
    MoveIntoPlace(temp.Path(), target, overwrite);
    temp.Release();
}

}  // namespace norvanta::mkdb
