// What reading an Access file may take of the machine, and what its reader may answer: the bounds that keep a
// damaged or hostile file to bounded time and memory, in the helper process and in the program that reads its
// reply. Those that could matter to a genuine file grow with the file's size, so that a file of any size is read
// whole; none counts places. What the rows themselves may hold is the rule of every source of places
// (data/place_source_rules.h).
#pragma once

#include "data/place_source_rules.h"
#include "platform/sqlite/memory_limit.h"

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace norvanta::access {

// Jet and ACE files are at most 2 GB, by their format; a larger file is refused before it is read.
inline constexpr std::uint64_t kMaxFileBytes = std::uint64_t{2} << 30;

// Each 10 MB of file may take a second more, of the clock and of the processor, than a small one: a genuine file
// reads at far more than 10 MB a second.
inline constexpr std::uint64_t kBytesPerExtraSecond = 10 << 20;

// From the helper's start to the end of its reply: 10 s, and more for a larger file. Then it is killed.
inline std::chrono::milliseconds Deadline(std::uint64_t fileBytes) {
    return std::chrono::seconds(10 + fileBytes / kBytesPerExtraSecond);
}

// The helper's processor time: 8 s, and more for a larger file (SIGXCPU, then SIGKILL a second later).
inline unsigned MaxCpuSeconds(std::uint64_t fileBytes) {
    return static_cast<unsigned>(8 + fileBytes / kBytesPerExtraSecond);
}

// The helper's address space: the file's mapping, SQLite's heap (the copy of the tables a query reads and its sorts,
// within the bound of platform/sqlite/memory_limit.h), libmdb's and the reply's, and the libraries.
inline std::uint64_t MaxAddressSpace(std::uint64_t fileBytes) {
    return (std::uint64_t{768} << 20) + sqlite::MaxSqliteMemory(fileBytes) + 2 * fileBytes;
}

// Standard input, output and error, and room for a pipe (reader/sandbox.cpp says why).
inline constexpr unsigned kMaxDescriptors = 8;

// The longest value libmdb reads from a column, into a buffer of this size for each column of a table; a longer
// memo is cut there. Far beyond a place's name or a stored query's SQL.
inline constexpr std::size_t kMaxColumnBytes = 64 * 1024;

// Saved queries may build on one another this deep; a deeper chain is refused, as is a query that uses itself.
inline constexpr int kMaxQueryDepth = 16;

// Parentheses, calls in calls, Not Not ... nested deeper than this, in an expression or a FROM clause, are refused
// rather than followed down the stack: Access itself nests far less.
inline constexpr int kMaxNesting = 100;

// The cause of a refusal, as the reply carries it.
inline constexpr std::size_t kMaxCauseBytes = 2048;

// The reply: its rows take 21 bytes of framing each at most, for rows that weigh 16 bytes each at least
// (data::kRowWeight), so twice what the rows may weigh holds any reply the rules allow.
inline std::uint64_t MaxReplyBytes(std::uint64_t fileBytes) {
    return 2 * data::SourceRules::MaxWeight(fileBytes) + kMaxCauseBytes + 64;
}

}  // namespace norvanta::access
