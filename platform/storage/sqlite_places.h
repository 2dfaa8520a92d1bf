// Reading the places from our own format: a SQLite file whose stored query is a view.
//
// The file is opened read-only (a missing file is never created), defensive, with untrusted schema and no
// extensions; nothing is ever written, and no journal, WAL or shared-memory file is created or changed. The file
// may come from anyone, so what it can make the program do is bounded (below).
//
// Three settings are process-wide: SQLite's heap is capped at sqlite::MaxSqliteMemory of the file being opened (the
// program reads one file), SQLite never changes the owner of a file it opens (run as root, it would give an existing
// -wal or -shm file to the database's owner, which changes its ctime), and it leaves a path through an open folder
// (/proc/self/fd/N/NAME) unresolved, which is how it opens a database at a path longer than it takes.
#pragma once

#include "data/row_sink.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace norvanta::storage {

// Bounds on what a database file can make the program do, besides the rules every source keeps
// (data/place_source_rules.h). A file that goes past one is refused with a message. The first two grow with the
// file's size (the database's and its -wal's), so that a genuine file of any size is read whole.
//
// Reading stops once the thread that reads has spent MaxReadTime of processor time since it opened the database (a
// view that never ends): kBaseReadTime, and a second more for each kFileBytesPerSecond of the file, several times
// what reading a genuine file takes. Counted in processor time, as an endless view spends it, so that a busy machine
// does not cut a genuine read short (a million places took over 14 s of the wall clock at a load of 20 on 2 cores,
// for some 1.5 s of processor time).
inline constexpr std::chrono::seconds kBaseReadTime{10};
inline constexpr std::uintmax_t kFileBytesPerSecond = 10 << 20;
std::chrono::seconds MaxReadTime(std::uintmax_t fileBytes);
// The memory all of SQLite may hold at once is the bound of platform/sqlite/memory_limit.h (a view that sorts or
// de-duplicates without end).
// Tables, views, indexes and triggers in the file, and the bytes of their definitions together. SQLite prepares a
// query before it runs it, and MaxReadTime cannot stop that: a chain of thousands of views takes the stack and
// minutes, a chain of thousands of common table expressions minutes. These bound both to well under a second.
inline constexpr int kMaxSchemaObjects = 100;
inline constexpr int kMaxSchemaBytes = 32 * 1024;
// SQLite makes no text or blob longer than the longest name, as a value or in between (a view that builds
// gigantic strings): a longer value could be no name anyway.

// Hands sink the rows of the view or table `query` of the SQLite file `file`, in the query's order: columns 1 to 4
// as texts (integers and reals as SQLite prints them, blobs as their bytes, NULL as nullopt). What the sink
// throws ends the reading and comes out. Throws data::LoadError naming the file and the cause: not a database,
// damaged, no such query, fewer than five columns, past a bound or a rule, a read error.
void ReadSqlitePlaceRows(const std::string& file, std::string_view query, data::RowSink& sink);

}  // namespace norvanta::storage
