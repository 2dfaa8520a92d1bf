// Windows code page 1252: Jet 3 files keep their texts in it, Access's Asc and Chr count in it, and Excel and
// Notepad save CSV files in it on a Western European Windows. A byte below 0x80 or from 0xA0 stands for the code
// point of the same number, one from 0x80 to 0x9F for a character of the table (0x80 is €), and the five bytes the
// code page leaves out (0x81, 0x8D, 0x8F, 0x90, 0x9D) for U+FFFD.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace norvanta::data {

inline constexpr std::array<char16_t, 32> kCodePage1252High = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// The character byte stands for; U+FFFD for the five bytes the code page leaves out.
inline char32_t FromCodePage1252(std::uint8_t byte) {
    return byte >= 0x80 && byte < 0xA0 ? kCodePage1252High[byte - 0x80] : byte;
}

// The byte that stands for codePoint; nothing for a character the code page does not have (U+FFFD among them).
inline std::optional<std::uint8_t> ToCodePage1252(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint < 0x100)) return static_cast<std::uint8_t>(codePoint);
    for (std::size_t at = 0; at < kCodePage1252High.size(); ++at)
        if (kCodePage1252High[at] == codePoint && codePoint != 0xFFFD) return static_cast<std::uint8_t>(0x80 + at);
    return std::nullopt;
}

}  // namespace norvanta::data
