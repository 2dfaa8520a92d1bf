// Read-only access to the places database (a SQLite file) through the few operations the loader needs:
// open the database, open a stored query as a row source, walk its rows and read columns as text.
//
// The file is opened read-only (a missing file is never created), defensive, with untrusted schema and no
// extensions; nothing is ever written, and no journal, WAL or shared-memory file is created or changed. The file
// may come from anyone, so what it can make the program do is bounded (below). Every failure throws DaoError
// with a message, in Italian like the rest of the program, that names the file and the cause.
//
// Two settings are process-wide and made on the first open: SQLite's heap is capped at kMaxSqliteMemory, and
// SQLite never changes the owner of a file it opens (run as root, it would give an existing -wal or -shm file
// to the database's owner, which changes its ctime).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace dao {

// Bounds on what a database file can make the program do. A file that goes past one is refused with a message.
// Reading stops this long after the database was opened (a view that never ends).
inline constexpr std::chrono::seconds kMaxReadTime{10};
// The longest text or blob SQLite makes, as a value or in between (a view that builds gigantic strings).
inline constexpr int kMaxValueBytes = 1'000'000;
// The memory all of SQLite may hold at once (a view that sorts or de-duplicates without end).
inline constexpr int64_t kMaxSqliteMemory = 64 << 20;
// Tables, views, indexes and triggers in the file, and the bytes of their definitions together. SQLite prepares
// a query before it runs it, and kMaxReadTime cannot stop that: a chain of thousands of views takes the stack
// and minutes, a chain of thousands of common table expressions minutes. These bound both to well under a second.
inline constexpr int kMaxSchemaObjects = 100;
inline constexpr int kMaxSchemaBytes = 32 * 1024;

class DaoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Connection;  // the open SQLite handle, shared by a database and its row sources

class Field {
public:
    // The column's value as text: integers and reals as SQLite prints them, NULL as an empty text, texts
    // and blobs as their bytes, unchanged (the caller repairs invalid UTF-8).
    std::string Value() const;

private:
    friend class Recordset;
    Field(sqlite3_stmt* Statement, int Column) : mStatement(Statement), mColumn(Column) {}
    sqlite3_stmt* mStatement;
    int mColumn;
};

class Recordset {
public:
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // True once the row source is past its last row. (EOF is a C macro, hence the spelling.)
    bool Eof() const { return mEof; }
    // Column i of the current row, counted from 0. Throws std::out_of_range past the last column or at Eof.
    Field Fields(int i) const;
    void MoveNext();
    int ColumnCount() const;
    // The file and the query the rows come from, for messages.
    const std::string& FileName() const;
    const std::string& Name() const { return mName; }

private:
    friend class Database;
    Recordset(std::shared_ptr<Connection> Owner, sqlite3_stmt* Statement, std::string Name);
    // Moves to the next row, or past the last; throws DaoError when the read fails.
    void Step();

    std::shared_ptr<Connection> mConnection;
    sqlite3_stmt* mStatement;
    std::string mName;
    bool mEof = false;
};

class Database {
public:
    // Opens the stored query (a view) Name as a row source positioned on its first row, or at Eof when it
    // has none. Throws DaoError when there is no such query, it has fewer than five columns, or the first
    // read fails.
    std::unique_ptr<Recordset> OpenRecordset(std::string_view Name);
    const std::string& FileName() const;

private:
    friend struct DBEngine;
    explicit Database(std::shared_ptr<Connection> Owner) : mConnection(std::move(Owner)) {}
    std::shared_ptr<Connection> mConnection;
};

struct DBEngine {
    // Opens Name (looked up in the current directory when it has no folder). Throws DaoError when the file
    // is missing, cannot be opened, or is not a database. Only read-only access exists: ReadOnly false is
    // a programming error (std::logic_error).
    static std::unique_ptr<Database> OpenDatabase(std::string_view Name, bool ReadOnly);
};

}  // namespace dao
