#include "platform/storage/read_only_uri.h"

#include "data/load_error.h"
#include "platform/sqlite/file_signatures.h"

#include <fcntl.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

namespace norvanta::storage {

namespace fs = std::filesystem;

namespace {

// The longest path SQLite's file system layer opens, less one (its mxPathname).
constexpr std::size_t kSqliteMaxPath = 512;

// Size of a file SQLite keeps beside the database, or nothing when there is none. Anything but an ordinary file
// there (a pipe would block the first read for ever) is refused, naming file as the caller gave it.
std::optional<uintmax_t> Companion(const std::string& file, const std::string& database, std::string_view suffix) {
    const std::string name = database + std::string(suffix);
    std::error_code error;
    const auto status = fs::status(name, error);
    if (!fs::exists(status)) return std::nullopt;
    if (!fs::is_regular_file(status))
        throw data::LoadError(file, data::Message(NORVANTA_TEXT("storage",
                                                                "accanto al database c'è %1, che non è un "
                                                                "file ordinario; spostalo altrove"),
                                                  name));
    const uintmax_t size = fs::file_size(name, error);
    return error ? 0 : size;
}

// The file a symbolic link points to, or file itself. SQLite opens the file a link points to, and keeps its
// journal, -wal and -shm beside that file, not beside the link.
std::string Resolved(const std::string& file) {
    std::error_code error;
    if (!fs::is_symlink(file, error)) return file;
    const fs::path target = fs::canonical(file, error);
    return error ? file : target.string();
}

// Bytes 18 and 19 of the header are 2 in a database in WAL mode.
bool HeaderSaysWal(const std::string& file) {
    std::array<char, 20> header{};
    std::ifstream in(file, std::ios::binary);
    in.read(header.data(), header.size());
    return in.gcount() == static_cast<std::streamsize>(header.size()) &&
           sqlite::IsSqliteHead(std::string_view(header.data(), header.size())) && (header[18] == 2 || header[19] == 2);
}

// "file://" and the absolute path, every byte but the unreserved ones percent-encoded, so that no '?', '#' or
// '%' in a folder name reads as part of the URI.
std::string FileUri(const fs::path& path) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    std::string uri = "file://";
    for (const unsigned char c : (error ? path : absolute).string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos;
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0x0f];
        }
    }
    return uri;
}

}  // namespace

ReadOnlyDatabase ReadOnlyDatabaseOf(const std::string& file) {
    const std::string path = Resolved(file);
    Companion(file, path, "-journal");
    const auto wal = Companion(file, path, "-wal");
    const auto shm = Companion(file, path, "-shm");
    std::error_code error;
    const uintmax_t size = fs::file_size(path, error);
    ReadOnlyDatabase database{path, FileUri(path), (error ? 0 : size) + wal.value_or(0), std::nullopt};
    const fs::path absolute = fs::absolute(path, error);
    if (!error && absolute.string().size() >= kSqliteMaxPath) {
        files::FileDescriptor folder(open(absolute.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (folder.Get() >= 0) {
            database.uri = FileUri(fs::path("/proc/self/fd") / std::to_string(folder.Get()) / absolute.filename());
            database.folder.emplace(std::move(folder));
        }
    }

    // Rows written since the last checkpoint are only in FILE-wal. SQLite reads them through FILE-shm; with
    // readonly_shm it opens an existing one read-only and never creates one.
    if (wal.value_or(0) > 0) {
        if (!shm)
            throw data::LoadError(file,
                                  data::Message(NORVANTA_TEXT("storage",
                                                              "le ultime modifiche del database sono in %1-wal, che si "
                                                              "legge solo creando %1-shm, e il programma non scrive "
                                                              "nulla; aprire e chiudere il database una volta con "
                                                              "sqlite3 lo rimette in ordine"),
                                                path));
        database.uri += "?mode=ro&readonly_shm=1";
    } else if (wal || HeaderSaysWal(path)) {
        // A WAL database with nothing in FILE-wal: the main file holds every row. Opened read-only, SQLite would
        // still create FILE-wal and FILE-shm (and leave them behind); immutable reads the main file alone.
        database.uri += "?immutable=1";
    } else {
        // A rollback-journal database: read under a shared lock; a journal left by an interrupted write cannot be
        // rolled back read-only, and SQLite refuses the file (SQLITE_READONLY_ROLLBACK).
        database.uri += "?mode=ro";
    }
    return database;
}

}  // namespace norvanta::storage
