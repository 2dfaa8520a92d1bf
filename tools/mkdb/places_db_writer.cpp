#include "tools/mkdb/places_db_writer.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mkdb {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSchema =
    "CREATE TABLE places (id INTEGER PRIMARY KEY, zone TEXT, region TEXT, province TEXT, city TEXT);"
    "CREATE VIEW \"qryPrgmTutte\" AS SELECT id, zone, region, province, city FROM places ORDER BY id;";

fs::path FolderOf(const fs::path& Target) {
    return Target.has_parent_path() ? Target.parent_path() : fs::path(".");
}

std::string SystemCause() { return std::strerror(errno); }

// A file beside the target that the rows are written to; removed unless it was moved into place.
class TempFile {
public:
    explicit TempFile(const fs::path& Target) {
        std::string name = (FolderOf(Target) / ('.' + Target.filename().string()).append(".tmp-XXXXXX")).string();
        const int fd = mkstemp(name.data());
        if (fd < 0)
            throw WriteError(Target.string() + ": non si può creare un file nella cartella " + FolderOf(Target).string() +
                             " (" + SystemCause() + ").");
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
    Writer(const std::string& Path, const fs::path& Target) : mTarget(Target.string()) {
        const int rc = sqlite3_open_v2(Path.c_str(), &mDb, SQLITE_OPEN_READWRITE, nullptr);
        if (rc != SQLITE_OK) Fail();
    }
    ~Writer() {
        sqlite3_finalize(mInsert);
        sqlite3_close(mDb);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void Exec(const char* Sql) {
        if (sqlite3_exec(mDb, Sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail();
    }

    void Insert(sqlite3_int64 Id, const PlaceRow& Row) {
        if (!mInsert &&
            sqlite3_prepare_v2(mDb, "INSERT INTO places VALUES (?1, ?2, ?3, ?4, ?5)", -1, &mInsert, nullptr) != SQLITE_OK)
            Fail();
        sqlite3_reset(mInsert);
        sqlite3_bind_int64(mInsert, 1, Id);
        int column = 2;
        for (const auto* field : {&Row.Zona, &Row.Regione, &Row.Provincia, &Row.Citta}) {
            if (*field)
                sqlite3_bind_text(mInsert, column, (*field)->data(), static_cast<int>((*field)->size()), SQLITE_STATIC);
            else
                sqlite3_bind_null(mInsert, column);
            ++column;
        }
        if (sqlite3_step(mInsert) != SQLITE_DONE) Fail();
    }

    void Close() {
        sqlite3_finalize(mInsert);
        mInsert = nullptr;
        if (sqlite3_close(mDb) != SQLITE_OK) Fail();
        mDb = nullptr;
    }

private:
    [[noreturn]] void Fail() const {
        throw WriteError(mTarget + ": errore di scrittura (" + (mDb ? sqlite3_errmsg(mDb) : "memoria esaurita") + ").");
    }

    std::string mTarget;
    sqlite3* mDb = nullptr;
    sqlite3_stmt* mInsert = nullptr;
};

// Moves the finished file to Target. Without Overwrite the move fails when Target exists, even when it
// appeared after the check at the start.
void MoveIntoPlace(const std::string& From, const fs::path& Target, bool Overwrite) {
    const int rc = Overwrite ? std::rename(From.c_str(), Target.c_str())
                             : renameat2(AT_FDCWD, From.c_str(), AT_FDCWD, Target.c_str(), RENAME_NOREPLACE);
    if (rc == 0) return;
    if (errno == EEXIST) throw WriteError(Target.string() + ": il file esiste già; per sostituirlo usa --force.");
    throw WriteError(Target.string() + ": il file non si può scrivere (" + SystemCause() + ").");
}

}  // namespace

void WritePlacesDb(const std::vector<PlaceRow>& Rows, const fs::path& Target, bool Overwrite) {
    std::error_code error;
    if (!Overwrite && fs::exists(fs::symlink_status(Target, error)))
        throw WriteError(Target.string() + ": il file esiste già; per sostituirlo usa --force.");

    TempFile temp(Target);
    {
        Writer db(temp.Path(), Target);
        // The temporary file is thrown away on any failure, so it needs no rollback journal on disk.
        db.Exec("PRAGMA journal_mode = MEMORY");
        db.Exec("BEGIN");
        db.Exec(kSchema);
        sqlite3_int64 id = 0;
        for (const auto& row : Rows) db.Insert(++id, row);
        db.Exec("COMMIT");
        db.Close();
    }
    MoveIntoPlace(temp.Path(), Target, Overwrite);
    temp.Release();
}

}  // namespace mkdb
