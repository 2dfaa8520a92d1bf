// Numbers as the helper's reply lays them out (reply.h, sent_message.h): unsigned, in a fixed count of bytes, the
// least significant first, whatever the machine's own order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace norvanta::access {

// Writes the kBytes low bytes of value at at; returns where they end.
template <std::size_t kBytes>
char* PutLittleEndian(std::uint64_t value, char* at) {
    static_assert(kBytes >= 1 && kBytes <= sizeof(std::uint64_t));
    for (std::size_t i = 0; i < kBytes; ++i) *at++ = static_cast<char>((value >> (8 * i)) & 0xFF);
    return at;
}

// Appends the kBytes low bytes of value to out.
template <std::size_t kBytes>
void AppendLittleEndian(std::uint64_t value, std::string& out) {
    char bytes[kBytes];
    out.append(bytes, PutLittleEndian<kBytes>(value, bytes));
}

// The number written in the first kBytes bytes of bytes, which holds that many at least.
template <std::size_t kBytes>
std::uint64_t LittleEndianAt(std::string_view bytes) {
    static_assert(kBytes >= 1 && kBytes <= sizeof(std::uint64_t));
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < kBytes; ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return value;
}

}  // namespace norvanta::access
