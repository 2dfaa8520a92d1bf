// Text helpers for the place core. Texts are UTF-8 in std::string; comparing two std::strings compares
// bytes as unsigned values, which for UTF-8 is code-point order.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace norvanta::data {

// Unicode simple case mapping, code point by code point. Each byte that does not belong to a valid UTF-8
// sequence maps to U+FFFD, so any byte sequence is accepted.
std::string ToLower(std::string_view text);

// The same as ToLower, written into out (its old content is dropped, its capacity reused): for loops that
// lower-case one text after another.
void ToLowerInto(std::string_view text, std::string& out);

// Returns text with each byte that does not belong to a valid UTF-8 sequence replaced by U+FFFD; valid text
// comes back unchanged.
std::string RepairUtf8(std::string_view text);

// The form in which a search compares texts: Unicode's compatibility decomposition with the marks (accents)
// dropped, case-folded and with look-alike punctuation lumped together, so that "Forlì", "FORLI" and "forli" fold
// alike; every run of white space becomes one space, none at either end. Each byte that does not belong to a valid
// UTF-8 sequence folds as U+FFFD.
std::string Fold(std::string_view text);

// Whether every byte of text belongs to a valid UTF-8 sequence (RepairUtf8 would change nothing).
bool IsValidUtf8(std::string_view text);

// The code point that starts at text[at], moving at past it; nothing when the byte there does not start a valid
// UTF-8 sequence (cut short, overlong, a surrogate, past U+10FFFF), and then at moves past that byte alone.
// at must be less than text.size(). Every reading of UTF-8 in the program decodes through here.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at);

}  // namespace norvanta::data
