// Builds SQLite files for the loader's and the program's tests by running SQL on a new database, and leaves
// behind what a writer that crashed leaves: a -wal file with its last rows, or a journal to roll back.
#pragma once

#include "platform/sqlite/handles.h"

#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace norvanta::test {

// Runs sql on file, creating it when missing.
inline void MakeDatabase(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* opened = nullptr;
    const int rc = sqlite3_open(file.c_str(), &opened);
    const norvanta::sqlite::Connection db(opened);
    if (rc != SQLITE_OK) throw std::runtime_error("cannot create " + file.string());
    char* error = nullptr;
    if (sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "";
        sqlite3_free(error);
        throw std::runtime_error("fixture SQL failed: " + message);
    }
}

// Runs sql on file in a child process that then ends without closing the database, as a crash would. In WAL
// mode the transactions it committed stay in file-wal, with file-shm beside it; a transaction it leaves open
// in rollback mode, once it has spilled pages into file, leaves a hot file-journal.
inline void RunAndCrash(const std::filesystem::path& file, const std::string& sql) {
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        sqlite3* db = nullptr;
        const bool done = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                          sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        _exit(done ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("fixture SQL failed in the crashing writer");
}

// SQL for a table "t" of count rows (i = 1..count) and the view "qryPrgmTutte" over it whose columns are i
// and the four fields given as SQL expressions in i.
inline std::string GeneratedPlacesSql(int count, const std::string& fields) {
    const std::string rows = std::to_string(count);
    return "CREATE TABLE t AS WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < " + rows +
           ") SELECT i FROM c WHERE i <= " + rows + ";" + "CREATE VIEW qryPrgmTutte AS SELECT i, " + fields +
           " FROM t ORDER BY i;";
}

}  // namespace norvanta::test
