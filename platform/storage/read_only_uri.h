// How SQLite is to open a places database so that it reads every row the file holds and writes nothing:
// no journal, WAL or shared-memory file is created, and none that exists is changed.
#pragma once

#include <string>

namespace norvanta::storage {

// Looks at file (FILE), an ordinary file, and at the files SQLite keeps beside it (FILE-journal, FILE-wal, FILE-shm)
// and returns the URI to open file with (SQLITE_OPEN_URI, read-only). Throws data::LoadError, with a message
// naming file, when one of those beside it is not an ordinary file, or for a WAL database whose newest rows could
// only be read by creating FILE-shm.
std::string ReadOnlyUri(const std::string& file);

}  // namespace norvanta::storage
