// Builds SQLite files for the loader's tests by running SQL on a new database.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace norvanta::test {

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

// SQL for a table "t" of Count rows (i = 1..Count) and the view "qryPrgmTutte" over it whose columns are i
// and the four fields given as SQL expressions in i.
inline std::string GeneratedPlacesSql(int Count, const std::string& Fields) {
    const std::string count = std::to_string(Count);
    return "CREATE TABLE t AS WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < " + count +
           ") SELECT i FROM c WHERE i <= " + count + ";" +
           "CREATE VIEW qryPrgmTutte AS SELECT i, " + Fields + " FROM t ORDER BY i;";
}

}  // namespace norvanta::test
