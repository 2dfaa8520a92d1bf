// A message as the helper sends it to the program inside its reply: the source text's identity (context and Italian
// source) and its arguments, so that the program puts it into the words of the language it speaks. The program
// trusts nothing in it: a message it reads back is one line of UTF-8 in each text, a context the helper speaks in,
// and an argument for every %N of its source.
//
// Layout, little-endian:
//   message   'V' text                       a text shown as it is
//           | 'M' text text count message*   a context, a source, then count (one byte, 0 to 9) arguments
//   text      a length (2 bytes), then that many bytes
#pragma once

#include "data/message.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace norvanta::access {

// How deep a message's arguments may nest in a reply: the helper's nest three deep at most.
inline constexpr int kMaxSentNesting = 8;
// How long a text shown as it is may be in a reply: a query's name, an excerpt of its SQL, SQLite's own words.
inline constexpr std::size_t kMaxSentTextBytes = 256;

// The message's bytes in a reply. Each text is made one line of valid UTF-8 (line breaks and tabs become spaces,
// other control characters and bytes that are no UTF-8 U+FFFD) and a text shown as it is is cut, at a character,
// to kMaxSentTextBytes.
std::string SentMessage(const data::Message& message);

// The message whose bytes are sent, all of them; nothing when they are no message as the helper sends one.
std::optional<data::Message> ReadSentMessage(std::string_view sent);

}  // namespace norvanta::access
