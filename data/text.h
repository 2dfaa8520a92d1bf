// Text helpers for the place core. Texts are UTF-8 in std::string; comparing two std::strings compares
// bytes as unsigned values, which for UTF-8 is code-point order.
#pragma once

#include <string>
#include <string_view>

namespace norvanta {

// Unicode simple case mapping, code point by code point. Each byte that does not belong to a valid UTF-8
// sequence maps to U+FFFD, so any byte sequence is accepted.
std::string ToUpper(std::string_view Text);
std::string ToLower(std::string_view Text);

// The same as ToLower, written into Out (its old content is dropped, its capacity reused): for loops that
// lower-case one text after another.
void ToLowerInto(std::string_view Text, std::string& Out);

// Compares ToUpper(A) with ToUpper(B) by code unit: -1, 0 or 1.
int CompareUpper(std::string_view A, std::string_view B);

// Returns Text with each byte that does not belong to a valid UTF-8 sequence replaced by U+FFFD; valid text
// comes back unchanged.
std::string RepairUtf8(std::string_view Text);

}  // namespace norvanta
