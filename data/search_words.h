// How the search reads a folded text: its words, and where the words of a name start.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace norvanta::data {

// The words of a folded text (split at its spaces), each once, in the order they first come.
std::vector<std::string_view> WordsOf(std::string_view folded);

// Where the words of a folded text start, after its first character: each letter or digit that follows something
// else (a space, an apostrophe, a hyphen).
std::vector<std::uint32_t> LaterWordStarts(std::string_view folded);

}  // namespace norvanta::data
