#include "data/text.h"

#include <utf8proc.h>

#include <cstdint>
#include <cstring>

namespace norvanta::data {

namespace {

constexpr utf8proc_int32_t kReplacement = 0xFFFD;

// The code point at text[at] as NextCodePoint reads it, U+FFFD for a byte outside a valid sequence.
utf8proc_int32_t CodePointOrReplacement(std::string_view text, std::size_t& at) {
    return static_cast<utf8proc_int32_t>(NextCodePoint(text, at).value_or(kReplacement));
}

// Writes mapCodePoint(code point) into out for each code point of text. ASCII bytes take a fast path that maps
// each byte by itself.
template <typename AsciiMap, typename CodePointMap>
void MapText(std::string_view text, std::string& out, AsciiMap mapAscii, CodePointMap mapCodePoint) {
    out.clear();
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        if (static_cast<unsigned char>(text[at]) < 0x80)
            out.push_back(mapAscii(text[at++]));
        else
            AppendUtf8(mapCodePoint(CodePointOrReplacement(text, at)), out);
    }
}

char AsciiSame(char c) { return c; }
utf8proc_int32_t SameCodePoint(utf8proc_int32_t c) { return c; }

}  // namespace

std::string ToLower(std::string_view text) {
    std::string out;
    ToLowerInto(text, out);
    return out;
}

void ToLowerInto(std::string_view text, std::string& out) { MapText(text, out, LowerAscii, utf8proc_tolower); }

namespace {

// UTF8PROC_IGNORE drops the invisible format characters (zero-width spaces and joiners, direction marks, soft
// hyphens, byte order marks) that a text copied from elsewhere may hide inside a word.
constexpr auto kFolding = static_cast<utf8proc_option_t>(UTF8PROC_COMPAT | UTF8PROC_DECOMPOSE | UTF8PROC_CASEFOLD |
                                                         UTF8PROC_STRIPMARK | UTF8PROC_LUMP | UTF8PROC_IGNORE);

bool IsWhiteSpace(utf8proc_int32_t codePoint) {
    if (codePoint < 0x80) return codePoint == ' ' || (codePoint >= '\t' && codePoint <= '\r');
    const utf8proc_category_t category = utf8proc_category(codePoint);
    return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL || category == UTF8PROC_CATEGORY_ZP ||
           codePoint == 0x85;
}

// Appends a space only between two words: never first, never after another space. The last one is taken off at
// the end.
void AppendFolded(utf8proc_int32_t codePoint, std::string& out) {
    if (IsWhiteSpace(codePoint)) {
        if (!out.empty() && out.back() != ' ') out.push_back(' ');
        return;
    }
    if (codePoint < 0x80) {
        out.push_back(LowerAscii(static_cast<char>(codePoint)));
        return;
    }
    // No code point decomposes into more than 18 (U+FDFA); the room is checked all the same.
    utf8proc_int32_t pieces[32];
    int boundary = 0;
    const utf8proc_ssize_t count = utf8proc_decompose_char(codePoint, pieces, 32, kFolding, &boundary);
    if (count < 0 || count > 32) return AppendUtf8(kReplacement, out);
    for (utf8proc_ssize_t piece = 0; piece < count; ++piece) {
        if (pieces[piece] < 0x80 || IsWhiteSpace(pieces[piece]))
            AppendFolded(pieces[piece], out);
        else
            AppendUtf8(pieces[piece], out);
    }
}

// Folds text into out, calling folded(start, end) after the code point text[start, end) is folded.
template <typename Folded>
void FoldInto(std::string_view text, std::string& out, Folded folded) {
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        // An ASCII letter or mark, as most of a name is, folds to its lower case: making the search over the world's
        // 148,038 places folds its names in 76 M instructions instead of 110 M decoding each as a code point
        // (callgrind over the program until its work after the first frame is done).
        if (const auto byte = static_cast<unsigned char>(text[at]); byte < 0x80 && !IsWhiteSpace(byte))
            out.push_back(LowerAscii(text[at++]));
        else
            AppendFolded(CodePointOrReplacement(text, at), out);
        folded(start, at);
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
}

}  // namespace

std::string Fold(std::string_view text) {
    std::string out;
    FoldInto(text, out, [](std::size_t, std::size_t) {});
    return out;
}

// An ASCII character that is no white space folds to its lower case (FoldInto), and none is dropped.
std::optional<std::uint16_t> FoldedStart(std::string_view text) {
    if (text.size() < 2) return std::nullopt;
    const auto first = static_cast<unsigned char>(LowerAscii(text[0]));
    const auto second = static_cast<unsigned char>(LowerAscii(text[1]));
    if (first >= 0x80 || second >= 0x80 || IsWhiteSpace(first) || IsWhiteSpace(second)) return std::nullopt;
    return static_cast<std::uint16_t>(first << 8 | second);
}

FoldedText FoldTracked(std::string_view text) {
    FoldedText folded;
    FoldInto(text, folded.text, [&folded](std::size_t start, std::size_t end) {
        folded.from.resize(folded.text.size(), TextSpan{start, end});
    });
    folded.from.resize(folded.text.size());
    return folded;
}

// Eight bytes at a time while they are ASCII, as most names are, then code point by code point: at 150,000 places the
// model's builder checks names in 8.1 M instructions instead of 13.6 M (callgrind).
bool IsValidUtf8(std::string_view text) {
    std::size_t at = 0;
    for (std::uint64_t word = 0; at + 8 <= text.size(); at += 8) {
        std::memcpy(&word, text.data() + at, 8);
        if ((word & 0x8080808080808080) != 0) break;
    }
    while (at < text.size())
        if (!NextCodePoint(text, at)) return false;
    return true;
}

std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data()) + at;
    if (bytes[0] < 0x80) {
        ++at;
        return bytes[0];
    }
    utf8proc_int32_t codePoint = 0;
    const auto length = utf8proc_iterate(bytes, static_cast<utf8proc_ssize_t>(text.size() - at), &codePoint);
    if (length <= 0) {
        ++at;
        return std::nullopt;
    }
    at += static_cast<std::size_t>(length);
    return static_cast<char32_t>(codePoint);
}

std::string RepairUtf8(std::string_view text) {
    std::string out;
    MapText(text, out, AsciiSame, SameCodePoint);
    return out;
}

}  // namespace norvanta::data
