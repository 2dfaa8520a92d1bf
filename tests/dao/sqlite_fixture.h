// Builds SQLite files for the loader's and the program's tests by running SQL on a new database, and leaves
// behind what a writer that crashed leaves: a -wal file with its last rows, or a journal to roll back.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace norvanta::test {

// Runs Sql on File, creating it when missing.
inline void MakeDatabase(const std::filesystem::path& File, const std::string& Sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(File.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot create " + File.string());
    char* error = nullptr;
    const int rc = sqlite3_exec(db, Sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("fixture SQL failed: " + message);
}

// Runs Sql on File in a child process that then ends without closing the database, as a crash would. In WAL
// mode the transactions it committed stay in File-wal, with File-shm beside it; a transaction it leaves open
// in rollback mode, once it has spilled pages into File, leaves a hot File-journal.
inline void RunAndCrash(const std::filesystem::path& File, const std::string& Sql) {
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        sqlite3* db = nullptr;
        const bool done = sqlite3_open(File.c_str(), &db) == SQLITE_OK &&
                          sqlite3_exec(db, Sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        _exit(done ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("fixture SQL failed in the crashing writer");
}

// SQL for a table "t" of Count rows (i = 1..Count) and the view "qryPrgmTutte" over it whose columns are i
// and the four fields given as SQL expressions in i.
inline std::string GeneratedPlacesSql(int Count, const std::string& Fields) {
    const std::string count = std::to_string(Count);
    return "CREATE TABLE t AS WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < " + count +
           ") SELECT i FROM c WHERE i <= " + count + ";" +
           "CREATE VIEW qryPrgmTutte AS SELECT i, " + Fields + " FROM t ORDER BY i;";
}

}  // namespace norvanta::test
