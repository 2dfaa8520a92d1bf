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

// The code point that starts at Bytes[At], moving At past it. A byte that does not start a valid UTF-8
// sequence reads as U+FFFD on its own, and decoding resumes at the next byte.
utf8proc_int32_t NextCodePoint(const utf8proc_uint8_t* Bytes, utf8proc_ssize_t Size, utf8proc_ssize_t& At) {
    if (Bytes[At] < 0x80) return Bytes[At++];
    utf8proc_int32_t codePoint = 0;
    const auto length = utf8proc_iterate(Bytes + At, Size - At, &codePoint);
    if (length > 0) {
        At += length;
        return codePoint;
    }
    ++At;
    return kReplacement;
}

// Appends Map(code point) to Out for each code point of Text. ASCII bytes take a fast path that maps each
// byte by itself.
template <typename AsciiMap, typename CodePointMap>
void MapText(std::string_view Text, std::string& Out, AsciiMap MapAscii, CodePointMap MapCodePoint) {
    Out.clear();
    Out.reserve(Text.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(Text.data());
    const auto size = static_cast<utf8proc_ssize_t>(Text.size());
    utf8proc_ssize_t at = 0;
    while (at < size) {
        if (bytes[at] < 0x80)
            Out.push_back(MapAscii(static_cast<char>(bytes[at++])));
        else
            AppendCodePoint(MapCodePoint(NextCodePoint(bytes, size, at)), Out);
    }
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char AsciiSame(char c) { return c; }
utf8proc_int32_t SameCodePoint(utf8proc_int32_t c) { return c; }
utf8proc_int32_t UpperCodePoint(utf8proc_int32_t c) { return c < 0x80 ? AsciiUpper(static_cast<char>(c)) : utf8proc_toupper(c); }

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

// UTF-8 keeps code-point order, so comparing the upper-cased code points one by one, without building the
// upper-cased texts, gives the same answer as comparing those texts by code unit.
int CompareUpper(std::string_view A, std::string_view B) {
    const auto* a = reinterpret_cast<const utf8proc_uint8_t*>(A.data());
    const auto* b = reinterpret_cast<const utf8proc_uint8_t*>(B.data());
    const auto sizeA = static_cast<utf8proc_ssize_t>(A.size());
    const auto sizeB = static_cast<utf8proc_ssize_t>(B.size());
    utf8proc_ssize_t atA = 0, atB = 0;
    while (atA < sizeA && atB < sizeB) {
        const auto upperA = UpperCodePoint(NextCodePoint(a, sizeA, atA));
        const auto upperB = UpperCodePoint(NextCodePoint(b, sizeB, atB));
        if (upperA != upperB) return upperA < upperB ? -1 : 1;
    }
    if (atA < sizeA) return 1;
    return atB < sizeB ? -1 : 0;
}

std::string RepairUtf8(std::string_view Text) {
    std::string out;
    MapText(Text, out, AsciiSame, SameCodePoint);
    return out;
}

}  // namespace norvanta
