// A hash of a few dozen bytes at most, the keys of the rows and texts the reader tells apart (distinct_rows.h,
// reader/index_order.h), taken eight bytes at a time, rather than std::hash's, which is made for longer ones:
// qryPrgmTutte of 150,000 places takes 1,043.0 rather than 1,055.5 million instructions, of 9,000 places 69.2 rather
// than 69.9 (callgrind, the whole helper).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace norvanta::access::query {

inline std::size_t HashBytes(std::string_view bytes) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    std::uint64_t hash = bytes.size();
    std::size_t at = 0;
    // A product carries each bit only upwards: turning it brings its high bits down for the next word's.
    for (std::uint64_t word = 0; at + sizeof word <= bytes.size(); at += sizeof word) {
        std::memcpy(&word, bytes.data() + at, sizeof word);
        hash = std::rotl((hash ^ word) * kMultiplier, 31);
    }
    std::uint64_t rest = 0;
    for (std::size_t i = at; i < bytes.size(); ++i) rest = rest << 8 | static_cast<unsigned char>(bytes[i]);
    hash = (hash ^ rest) * kMultiplier;
    // The low bits, by which a table finds its slot, then depend on every bit.
    hash = (hash ^ hash >> 32) * kMultiplier;
    return static_cast<std::size_t>(hash ^ hash >> 32);
}

}  // namespace norvanta::access::query
