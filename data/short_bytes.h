// Place names are mostly shorter than 16 bytes: these read, compare and copy them a word of 8 or 4 bytes at a time,
// inline, the last word overlapping the one before, where a call to the C library's memcmp or memcpy for each costs
// more than the work itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace norvanta::data {

// The Word (std::uint64_t or std::uint32_t) whose bytes are those at bytes.
template <typename Word>
Word WordAt(const char* bytes) {
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Whether a and b hold the same bytes.
inline bool SameBytes(std::string_view a, std::string_view b) {
    const std::size_t size = a.size();
    if (size != b.size()) return false;
    if (size > 16) return std::memcmp(a.data(), b.data(), size) == 0;
    if (size >= 8)
        return WordAt<std::uint64_t>(a.data()) == WordAt<std::uint64_t>(b.data()) &&
               WordAt<std::uint64_t>(a.data() + size - 8) == WordAt<std::uint64_t>(b.data() + size - 8);
    if (size >= 4)
        return WordAt<std::uint32_t>(a.data()) == WordAt<std::uint32_t>(b.data()) &&
               WordAt<std::uint32_t>(a.data() + size - 4) == WordAt<std::uint32_t>(b.data() + size - 4);
    for (std::size_t at = 0; at < size; ++at)
        if (a[at] != b[at]) return false;
    return true;
}

// Copies bytes to to, which has room for them.
inline void CopyBytes(char* to, std::string_view bytes) {
    const char* from = bytes.data();
    const std::size_t size = bytes.size();
    if (size > 16) {
        std::memcpy(to, from, size);
    } else if (size >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + size - 8, from + size - 8, 8);
    } else if (size >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + size - 4, from + size - 4, 4);
    } else {
        for (std::size_t at = 0; at < size; ++at) to[at] = from[at];
    }
}

// Whether every byte of bytes is from 1 to 0x7F: ASCII without U+0000. Subtracting 1 from each byte of a word
// borrows from the next only past a byte 0, and then sets that byte's high bit, so the lowest byte 0 or from 0x80 up
// always shows.
inline bool IsAsciiWithoutNul(std::string_view bytes) {
    constexpr std::uint64_t kEveryByte = 0x0101010101010101;
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    const auto fine = [](auto word) {
        using Word = decltype(word);
        return ((word | (word - static_cast<Word>(kEveryByte))) & static_cast<Word>(kHighBits)) == 0;
    };
    const char* data = bytes.data();
    const std::size_t size = bytes.size();
    if (size >= 8) {
        for (std::size_t at = 0; at + 8 < size; at += 8)
            if (!fine(WordAt<std::uint64_t>(data + at))) return false;
        return fine(WordAt<std::uint64_t>(data + size - 8));
    }
    if (size >= 4) return fine(WordAt<std::uint32_t>(data)) && fine(WordAt<std::uint32_t>(data + size - 4));
    for (std::size_t at = 0; at < size; ++at)
        if (static_cast<unsigned char>(data[at] - 1) >= 0x7F) return false;
    return true;
}

}  // namespace norvanta::data
