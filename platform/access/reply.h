// The helper's reply to the program, written on a pipe: the rows of the stored query, or why the file or query is
// not read. The program trusts nothing in it: Parse checks the framing, the counts, the rules every source of places
// keeps to (data/place_source_rules.h) and the bounds of helper_limits.h, and a reply that breaks one is garbage,
// not rows.
//
// Layout: the magic "NVAR" and a version byte 1, then either rows followed by an end, or one refusal:
//   row      'R', then four values: 0 for NULL, or 1, a length (4 bytes, little-endian) and the bytes
//   end      'D', then the count of rows (4 bytes, little-endian)
//   refusal  'E', then a length (4 bytes, little-endian) and the cause: UTF-8, one line
// and nothing after the end or the refusal.
#pragma once

#include "data/place_source_rules.h"
#include "data/row_sink.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace norvanta::access::reply {

// The reply as the helper builds it: kept whole until Done or Refuse sends it, so that a refusal met after some
// rows replaces them.
class Writer {
public:
    // The reply of a file of fileBytes bytes, whose rows keep to the rules of a source of that size.
    explicit Writer(std::uint64_t fileBytes) : mRules(fileBytes) {}
    // Adds a row. Throws Refusal, with the rules' cause, for a row that breaks them.
    void Row(const data::PlaceValues& row);
    // The reply with every row added, then the end.
    std::string Done() const;
    // The reply that refuses the file: the cause, made one line of valid UTF-8 of at most kMaxCauseBytes bytes.
    static std::string Refuse(std::string_view cause);

private:
    data::SourceRules mRules;
    std::string mRows;
    size_t mCount = 0;
};

// Why a reply is garbage, in Italian, as the rest of a sentence that starts "the reply": "si interrompe a metà".
class ReplyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Hands sink the rows bytes hold, as they are met, and returns nothing; or returns the refusal bytes hold. The
// reply is of a file of fileBytes bytes: its rows must keep to the rules of a source of that size. Throws
// ReplyError when they break the layout or a rule, also after some rows went to the sink; what the sink throws
// comes out.
std::optional<std::string> Parse(std::string_view bytes, std::uint64_t fileBytes, data::RowSink& sink);

}  // namespace norvanta::access::reply
