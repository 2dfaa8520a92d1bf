#include "data/text.h"

#include <utf8proc.h>

namespace norvanta {

namespace {

constexpr utf8proc_int32_t kReplacement = 0xFFFD;

void AppendCodePoint(utf8proc_int32_t CodePoint, std::string& Out) {
    utf8proc_uint8_t bytes[4];
    const auto count = utf8proc_encode_char(CodePoint, bytes);
    Out.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
}

// Decodes Text code point by code point, appending Map(code point) to Out. ASCII runs take a fast path that
// maps each byte by itself; an invalid byte becomes U+FFFD and decoding resumes at the next byte.
template <typename AsciiMap, typename CodePointMap>
void MapText(std::string_view Text, std::string& Out, AsciiMap MapAscii, CodePointMap MapCodePoint) {
    Out.clear();
    Out.reserve(Text.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(Text.data());
    const auto size = static_cast<utf8proc_ssize_t>(Text.size());
    utf8proc_ssize_t i = 0;
    while (i < size) {
        if (bytes[i] < 0x80) {
            Out.push_back(MapAscii(static_cast<char>(bytes[i])));
            ++i;
            continue;
        }
        utf8proc_int32_t codePoint = 0;
        const auto length = utf8proc_iterate(bytes + i, size - i, &codePoint);
        if (length > 0) {
            AppendCodePoint(MapCodePoint(codePoint), Out);
            i += length;
        } else {
            AppendCodePoint(kReplacement, Out);
            ++i;
        }
    }
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char AsciiSame(char c) { return c; }
utf8proc_int32_t SameCodePoint(utf8proc_int32_t c) { return c; }

}  // namespace

std::string ToUpper(std::string_view Text) {
    std::string out;
    MapText(Text, out, AsciiUpper, utf8proc_toupper);
    return out;
}

std::string ToLower(std::string_view Text) {
    std::string out;
    ToLowerInto(Text, out);
    return out;
}

void ToLowerInto(std::string_view Text, std::string& Out) {
    MapText(Text, Out, AsciiLower, utf8proc_tolower);
}

std::string RepairUtf8(std::string_view Text) {
    std::string out;
    MapText(Text, out, AsciiSame, SameCodePoint);
    return out;
}

}  // namespace norvanta
