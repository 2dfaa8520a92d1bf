// What the tests and benchmarks that edit Jet 4 and ACE files in place need of their layout: pages of 4 KB, a data
// page's row count and row offsets, and numbers kept little-endian in 1 to 4 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace norvanta::support::jet4 {

constexpr std::size_t kPage = 4096;
constexpr std::size_t kRowCountOffset = 12;  // in a data page: its row count, then the rows' offsets

// The number of size bytes at at. Throws std::out_of_range past the end of bytes.
inline uint32_t Get(const std::string& bytes, std::size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    return value;
}

// Writes value's low size bytes at at. Throws std::out_of_range past the end of bytes.
inline void Put(std::string& bytes, std::size_t at, uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.at(at + static_cast<std::size_t>(i)) = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace norvanta::support::jet4
