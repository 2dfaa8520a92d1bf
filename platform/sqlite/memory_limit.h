// The memory SQLite may hold at once while it reads a file of places, in the program (our own format) and in the
// Access reader's helper (its copy of the tables a query reads) alike: a query that sorts or de-duplicates without end
// is stopped there with a message, rather than taking the machine's memory.
#pragma once

#include <cstdint>

namespace norvanta::sqlite {

// 64 MB, and 2 bytes more for each byte of the file: room for a query that sorts all the rows it reads in memory.
inline constexpr std::uint64_t kBaseMemory = std::uint64_t{64} << 20;
inline constexpr std::uint64_t kMemoryPerFileByte = 2;

inline std::uint64_t MaxSqliteMemory(std::uint64_t fileBytes) { return kBaseMemory + kMemoryPerFileByte * fileBytes; }

}  // namespace norvanta::sqlite
