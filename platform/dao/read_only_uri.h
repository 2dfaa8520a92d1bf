// How SQLite is to open a places database so that it reads every row the file holds and writes nothing:
// no journal, WAL or shared-memory file is created, and none that exists is changed.
#pragma once

#include <string>

namespace dao {

// Looks at File and at the files SQLite keeps beside it (File-journal, File-wal, File-shm) and returns the URI
// to open File with (SQLITE_OPEN_URI, read-only). Throws DaoError, with a message naming File, when File is
// missing, a folder or not an ordinary file, empty, or a WAL database whose newest rows could only be read by
// creating File-shm.
std::string ReadOnlyUri(const std::string& File);

}  // namespace dao
