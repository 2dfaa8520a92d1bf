// Reading the places from our own format: a SQLite file whose stored query is a view.
//
// The file is opened read-only (a missing file is never created), defensive, with untrusted schema and no
// extensions; nothing is ever written, and no journal, WAL or shared-memory file is created or changed. The file
// may come from anyone, so what it can make the program do is bounded (below).
//
// Two settings are process-wide and made on the first open: SQLite's heap is capped at kMaxSqliteMemory, and
// SQLite never changes the owner of a file it opens (run as root, it would give an existing -wal or -shm file to
// the database's owner, which changes its ctime).
#pragma once

#include "data/row_sink.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace norvanta::storage {

// Bounds on what a database file can make the program do. A file that goes past one is refused with a message.
// Reading stops this long after the database was opened (a view that never ends).
inline constexpr std::chrono::seconds kMaxReadTime{10};
// The longest text or blob SQLite makes, as a value or in between (a view that builds gigantic strings).
inline constexpr int kMaxValueBytes = 1'000'000;
// The memory all of SQLite may hold at once (a view that sorts or de-duplicates without end).
inline constexpr int64_t kMaxSqliteMemory = 64 << 20;
// Tables, views, indexes and triggers in the file, and the bytes of their definitions together. SQLite prepares a
// query before it runs it, and kMaxReadTime cannot stop that: a chain of thousands of views takes the stack and
// minutes, a chain of thousands of common table expressions minutes. These bound both to well under a second.
inline constexpr int kMaxSchemaObjects = 100;
inline constexpr int kMaxSchemaBytes = 32 * 1024;

// Hands sink the rows of the view or table `query` of the SQLite file `file`, in the query's order: columns 1 to 4
// as texts (integers and reals as SQLite prints them, blobs as their bytes, NULL as nullopt). What the sink
// throws ends the reading and comes out. Throws data::LoadError naming the file and the cause: not a database,
// damaged, no such query, fewer than five columns, past a bound, a read error.
void ReadSqlitePlaceRows(const std::string& file, std::string_view query, data::RowSink& sink);

}  // namespace norvanta::storage
