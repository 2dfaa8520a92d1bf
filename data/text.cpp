#include "data/text.h"

#include <utf8proc.h>

namespace norvanta::data {

namespace {

constexpr utf8proc_int32_t kReplacement = 0xFFFD;

void AppendCodePoint(utf8proc_int32_t codePoint, std::string& out) {
    utf8proc_uint8_t bytes[4];
    const auto count = utf8proc_encode_char(codePoint, bytes);
    out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count));
}

// The code point that starts at bytes[at], moving at past it. A byte that does not start a valid UTF-8
// sequence reads as U+FFFD on its own, and decoding resumes at the next byte.
utf8proc_int32_t NextCodePoint(const utf8proc_uint8_t* bytes, utf8proc_ssize_t size, utf8proc_ssize_t& at) {
    if (bytes[at] < 0x80) return bytes[at++];
    utf8proc_int32_t codePoint = 0;
    const auto length = utf8proc_iterate(bytes + at, size - at, &codePoint);
    if (length > 0) {
        at += length;
        return codePoint;
    }
    ++at;
    return kReplacement;
}

// Writes mapCodePoint(code point) into out for each code point of text. ASCII bytes take a fast path that maps
// each byte by itself.
template <typename AsciiMap, typename CodePointMap>
void MapText(std::string_view text, std::string& out, AsciiMap mapAscii, CodePointMap mapCodePoint) {
    out.clear();
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    const auto size = static_cast<utf8proc_ssize_t>(text.size());
    utf8proc_ssize_t at = 0;
    while (at < size) {
        if (bytes[at] < 0x80)
            out.push_back(mapAscii(static_cast<char>(bytes[at++])));
        else
            AppendCodePoint(mapCodePoint(NextCodePoint(bytes, size, at)), out);
    }
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char AsciiSame(char c) { return c; }
utf8proc_int32_t SameCodePoint(utf8proc_int32_t c) { return c; }

}  // namespace

std::string ToLower(std::string_view text) {
    std::string out;
    ToLowerInto(text, out);
    return out;
}

void ToLowerInto(std::string_view text, std::string& out) { MapText(text, out, AsciiLower, utf8proc_tolower); }

bool IsValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    const auto size = static_cast<utf8proc_ssize_t>(text.size());
    for (utf8proc_ssize_t at = 0; at < size;) {
        if (bytes[at] < 0x80) {
            ++at;
            continue;
        }
        utf8proc_int32_t codePoint = 0;
        const auto length = utf8proc_iterate(bytes + at, size - at, &codePoint);
        if (length <= 0) return false;
        at += length;
    }
    return true;
}

std::string RepairUtf8(std::string_view text) {
    std::string out;
    MapText(text, out, AsciiSame, SameCodePoint);
    return out;
}

}  // namespace norvanta::data
