#include "tools/mkdb/places_db_writer.h"

#include "platform/place_file/place_file.h"
#include "platform/sqlite/handles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace norvanta::mkdb {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSchema =
    "CREATE TABLE places (id INTEGER PRIMARY KEY, zone TEXT, region TEXT, province TEXT, city TEXT);"
    "CREATE VIEW \"qryPrgmTutte\" AS SELECT id, zone, region, province, city FROM places ORDER BY id;";

// The columns of the places' coordinates, added with the first place that has them (the rows before read NULL):
// the program loads 9,000 places without coordinates in 31.4 M instructions instead of 35.9 M with the two columns
// there and empty (callgrind, BM_LoadVsFloor/places_9000).
constexpr const char* kCoordinatesColumns =
    "ALTER TABLE places ADD COLUMN latitude REAL;"
    "ALTER TABLE places ADD COLUMN longitude REAL;"
    "DROP VIEW \"qryPrgmTutte\";"
    "CREATE VIEW \"qryPrgmTutte\" AS SELECT id, zone, region, province, city, latitude, longitude FROM places"
    " ORDER BY id;";

fs::path FolderOf(const fs::path& target) { return target.has_parent_path() ? target.parent_path() : fs::path("."); }

// The names of target's temporary files begin so, and end in the six letters and digits mkstemp puts there.
std::string TempPrefix(const fs::path& target) { return '.' + target.filename().string() + ".tmp-"; }

bool IsTempName(const std::string& name, const std::string& prefix) {
    return name.size() == prefix.size() + 6 && name.starts_with(prefix) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

std::string SystemCause() { return std::strerror(errno); }

data::Message AlreadyThere(const fs::path& target) {
    return data::Message(NORVANTA_TEXT("mkdb", "%1: il file esiste già; per sostituirlo usa --force."),
                         target.string());
}

// Removes the temporary files of target that no writer holds: ordinary files of this user, under a name of the
// pattern, whose lock can be taken, and which are still the file under that name once it is taken.
std::vector<std::string> RemoveLeftovers(const fs::path& target) {
    const std::string prefix = TempPrefix(target);
    std::vector<std::string> removed;
    std::error_code error;
    for (fs::directory_iterator entry(FolderOf(target), error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!IsTempName(name, prefix)) continue;
        const int fd = open(entry->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat opened {};
        struct stat named {};
        const bool left = fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == geteuid() &&
                          flock(fd, LOCK_EX | LOCK_NB) == 0 && lstat(entry->path().c_str(), &named) == 0 &&
                          SameFile(opened, named);
        if (left && unlink(entry->path().c_str()) == 0) removed.push_back(entry->path().string());
        close(fd);
    }
    return removed;
}

// Throws WriteError when target exists and is anything but a database of either format.
void RefuseToReplaceWhatIsNoDatabase(const fs::path& target) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(target, error)) || place_file::IsPlacesDatabase(target.string())) return;
    throw WriteError(data::Message(NORVANTA_TEXT("mkdb",
                                                 "%1: non è un database di Norvanta né un file Access, e "
                                                 "--force sostituisce solo un database: il file resta com'è; "
                                                 "scegli un altro nome per il database."),
                                   target.string()));
}

// Moves the finished file to target. Without overwrite the move fails when target exists, even when it appeared
// after the check at the start.
void MoveIntoPlace(const std::string& from, const fs::path& target, bool overwrite) {
    const int rc = overwrite ? std::rename(from.c_str(), target.c_str())
                             : renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    if (rc == 0) return;
    if (errno == EEXIST) throw WriteError(AlreadyThere(target));
    throw WriteError(data::Message(NORVANTA_TEXT("mkdb",
                                                 "%1: il file non si può scrivere (%2); controlla di poter "
                                                 "scrivere nella sua cartella."),
                                   target.string(), SystemCause()));
}

}  // namespace

// A hidden file beside the target that the rows are written to, locked while it lives, and removed with it unless
// it was moved into place.
class PlacesDbWriter::TempFile {
public:
    explicit TempFile(const fs::path& target) {
        for (;;) {
            std::string name = (FolderOf(target) / (TempPrefix(target) + "XXXXXX")).string();
            const int fd = mkostemp(name.data(), O_CLOEXEC);
            if (fd < 0)
                throw WriteError(data::Message(NORVANTA_TEXT("mkdb",
                                                             "%1: non si può creare un file nella cartella %2 "
                                                             "(%3); controlla di potervi scrivere."),
                                               target.string(), FolderOf(target).string(), SystemCause()));
            // Another writer may have taken the file for a leftover before it was locked: then it is gone, and
            // another is made.
            flock(fd, LOCK_EX);
            struct stat opened {};
            struct stat named {};
            if (fstat(fd, &opened) == 0 && lstat(name.c_str(), &named) == 0 && SameFile(opened, named)) {
                mFd = fd;
                mPath = name;
                break;
            }
            close(fd);
        }
        // mkstemp makes the file private; the database gets the usual permissions instead.
        const mode_t mask = umask(0);
        umask(mask);
        KeepMode(0666 & ~mask);
    }
    // Removed before the lock goes with the descriptor, so that no other writer finds it unlocked.
    ~TempFile() {
        if (!mPath.empty()) std::remove(mPath.c_str());
        close(mFd);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& Path() const { return mPath; }
    void KeepMode(mode_t mode) const { fchmod(mFd, mode); }
    // The file is in place now, under the target's name.
    void Release() { mPath.clear(); }

private:
    int mFd = -1;
    std::string mPath;
};

// The open temporary database; every SQLite failure becomes a WriteError naming the target.
class PlacesDbWriter::Database {
public:
    Database(const std::string& path, const fs::path& target) : mTarget(target.string()) {
        sqlite3* connection = nullptr;
        const int rc = sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
        mConnection.reset(connection);
        if (rc != SQLITE_OK) Fail();
    }

    void Exec(const char* sql) {
        if (sqlite3_exec(mConnection.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail();
    }

    void Insert(sqlite3_int64 id, const data::PlaceValues& values) {
        if (values.where && !mLocated) {
            mInsert.reset();
            Exec(kCoordinatesColumns);
            mLocated = true;
        }
        if (!mInsert) {
            sqlite3_stmt* insert = nullptr;
            const int rc = sqlite3_prepare_v2(mConnection.get(),
                                              mLocated ? "INSERT INTO places VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"
                                                       : "INSERT INTO places VALUES (?1, ?2, ?3, ?4, ?5)",
                                              -1, &insert, nullptr);
            mInsert.reset(insert);
            if (rc != SQLITE_OK) Fail();
        }
        sqlite3_stmt* insert = mInsert.get();
        sqlite3_reset(insert);
        sqlite3_bind_int64(insert, 1, id);
        int column = 2;
        for (const std::optional<std::string_view>& value : values) {
            if (value)
                sqlite3_bind_text(insert, column, value->data(), static_cast<int>(value->size()), SQLITE_STATIC);
            else
                sqlite3_bind_null(insert, column);
            ++column;
        }
        if (values.where) {
            sqlite3_bind_double(insert, 6, values.where->latitude);
            sqlite3_bind_double(insert, 7, values.where->longitude);
        } else if (mLocated) {
            sqlite3_bind_null(insert, 6);
            sqlite3_bind_null(insert, 7);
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
        if (!mConnection)
            throw WriteError(data::Message(NORVANTA_TEXT("mkdb",
                                                         "%1: la memoria non basta per scrivere il database; "
                                                         "chiudi altri programmi e riprova."),
                                           mTarget));
        throw WriteError(data::Message(NORVANTA_TEXT("mkdb",
                                                     "%1: errore di scrittura (%2); controlla lo spazio "
                                                     "libero sul disco e riprova."),
                                       mTarget, sqlite3_errmsg(mConnection.get())));
    }

    std::string mTarget;
    sqlite::Connection mConnection;
    sqlite::Statement mInsert;
    bool mLocated = false;  // whether the table has the coordinates' columns yet
};

PlacesDbWriter::PlacesDbWriter(const fs::path& target, bool overwrite) : mTarget(target), mOverwrite(overwrite) {
    std::error_code error;
    if (!overwrite && fs::exists(fs::symlink_status(target, error))) throw WriteError(AlreadyThere(target));
    if (overwrite) RefuseToReplaceWhatIsNoDatabase(target);
    mLeftoversRemoved = RemoveLeftovers(target);
    mTemp = std::make_unique<TempFile>(target);
    mDatabase = std::make_unique<Database>(mTemp->Path(), target);
    // The temporary file is thrown away on any failure, so it needs no rollback journal on disk.
    mDatabase->Exec("PRAGMA journal_mode = MEMORY");
    mDatabase->Exec("BEGIN");
    mDatabase->Exec(kSchema);
}

PlacesDbWriter::~PlacesDbWriter() = default;

void PlacesDbWriter::Add(const data::PlaceValues& values) { mDatabase->Insert(++mRows, values); }

void PlacesDbWriter::Finish() {
    mDatabase->Exec("COMMIT");
    mDatabase->Close();
    mDatabase.reset();
    struct stat replaced {};
    if (mOverwrite) RefuseToReplaceWhatIsNoDatabase(mTarget);
    if (mOverwrite && stat(mTarget.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode))
        mTemp->KeepMode(replaced.st_mode & 07777);
    MoveIntoPlace(mTemp->Path(), mTarget, mOverwrite);
    mTemp->Release();
    mTemp.reset();
}

void WritePlacesDb(const std::vector<data::PlaceRow>& rows, const fs::path& target, bool overwrite) {
    PlacesDbWriter writer(target, overwrite);
    for (const data::PlaceRow& row : rows) writer.Add(data::ValuesOf(row));
    writer.Finish();
}

}  // namespace norvanta::mkdb
