// Text helpers for the place core. Texts are UTF-8 in std::string; comparing two std::strings compares
// bytes as unsigned values, which for UTF-8 is code-point order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvanta::data {

// c with A-Z lowered: how most names fold.
constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Unicode simple case mapping, code point by code point. Each byte that does not belong to a valid UTF-8
// sequence maps to U+FFFD, so any byte sequence is accepted.
std::string ToLower(std::string_view text);

// The same as ToLower, written into out (its old content is dropped, its capacity reused): for loops that
// lower-case one text after another.
void ToLowerInto(std::string_view text, std::string& out);

// Returns text with each byte that does not belong to a valid UTF-8 sequence replaced by U+FFFD; valid text
// comes back unchanged.
std::string RepairUtf8(std::string_view text);

// The form in which a search compares texts: Unicode's compatibility decomposition with the marks (accents) and the
// invisible format characters (U+200B zero-width space, U+200F right-to-left mark, ...) dropped, case-folded and with
// look-alike punctuation lumped together, so that "Forlì", "FORLI" and "for\u200Bli" fold alike; every run of white
// space becomes one space, none at either end. Each byte that does not belong to a valid
// UTF-8 sequence folds as U+FFFD.
std::string Fold(std::string_view text);

// The first two bytes of Fold(text), the first the high one, where text's first two characters are ASCII and no
// white space, as most names' are; nothing for any other text. A text whose start no folded text of a few has is
// none of them folded: many texts are compared folded with a few without folding most of them.
std::optional<std::uint16_t> FoldedStart(std::string_view text);

// A part of a text, in bytes: from first to before end.
struct TextSpan {
    std::size_t first;
    std::size_t end;
    bool operator==(const TextSpan&) const = default;
};

// A text folded, with where each byte of it came from: the code point of the text that folded into it.
struct FoldedText {
    std::string text;
    std::vector<TextSpan> from;  // by byte of text
};
FoldedText FoldTracked(std::string_view text);

// Whether every byte of text belongs to a valid UTF-8 sequence (RepairUtf8 would change nothing).
bool IsValidUtf8(std::string_view text);

// The code point that starts at text[at], moving at past it; nothing when the byte there does not start a valid
// UTF-8 sequence (cut short, overlong, a surrogate, past U+10FFFF), and then at moves past that byte alone.
// at must be less than text.size(). Every reading of UTF-8 in the program decodes through here.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at);

// Appends codePoint to out as UTF-8; a code point past U+10FFFF, or a surrogate, as U+FFFD. Every writing of UTF-8
// from code points goes through here. Inline: the Access reader decodes every character of a file's texts through it.
inline void AppendUtf8(char32_t codePoint, std::string& out) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
        return;
    }
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = 0xFFFD;
    char bytes[4];
    std::size_t size = 0;
    if (codePoint < 0x800) {
        bytes[size++] = static_cast<char>(0xC0 | (codePoint >> 6));
    } else {
        if (codePoint < 0x10000) {
            bytes[size++] = static_cast<char>(0xE0 | (codePoint >> 12));
        } else {
            bytes[size++] = static_cast<char>(0xF0 | (codePoint >> 18));
            bytes[size++] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        }
        bytes[size++] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    }
    bytes[size++] = static_cast<char>(0x80 | (codePoint & 0x3F));
    out.append(bytes, size);
}

}  // namespace norvanta::data
