// How SQLite is to open a places database so that it reads every row the file holds and writes nothing:
// no journal, WAL or shared-memory file is created, and none that exists is changed.
#pragma once

#include "platform/files/file_descriptor.h"

#include <cstdint>
#include <optional>
#include <string>

namespace norvanta::storage {

struct ReadOnlyDatabase {
    std::string path;      // the database, a symbolic link resolved: its -journal, -wal and -shm lie beside it
    std::string uri;       // to open it with (SQLITE_OPEN_URI, read-only)
    std::uintmax_t bytes;  // the database's size and its -wal's: what all the rows are read from
    // SQLite opens no path of 512 bytes or more: the folder of a database at a longer path is held open, and uri
    // names the database through it (/proc/self/fd/N/NAME), where its -journal, -wal and -shm lie as well.
    std::optional<files::FileDescriptor> folder;
};

// Looks at file (FILE), an ordinary file or a symbolic link to one, and at the files SQLite keeps beside it
// (FILE-journal, FILE-wal, FILE-shm) and says how to open it. Throws data::LoadError, with a message naming file,
// when one of those beside it is not an ordinary file, or for a WAL database whose newest rows could only be read
// by creating FILE-shm.
ReadOnlyDatabase ReadOnlyDatabaseOf(const std::string& file);

}  // namespace norvanta::storage
