// Text helpers for the place core. Texts are UTF-8 in std::string; comparing two std::strings compares
// bytes as unsigned values, which for UTF-8 is code-point order.
#pragma once

#include <string>
#include <string_view>

namespace norvanta {

// Unicode simple case mapping, code point by code point. Invalid UTF-8 bytes map to U+FFFD, so any byte
// sequence is accepted.
std::string ToUpper(std::string_view Text);
std::string ToLower(std::string_view Text);

// Returns Text with every invalid UTF-8 sequence replaced by U+FFFD; valid text comes back unchanged.
std::string RepairUtf8(std::string_view Text);

}  // namespace norvanta
