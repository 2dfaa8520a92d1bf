// The helper's reply to the program, written on a pipe: the rows of the stored query, or why the file or query is
// not read. The program trusts nothing in it: its Reader checks the framing, the counts, the rules every source of
// places keeps to (data/place_source_rules.h) and the bounds of helper_limits.h, and a reply that breaks one is
// garbage, not rows.
//
// Layout: the magic "NVAR" and a version byte 2, then rows followed by either an end or one refusal:
//   row      'R', then four values: 0 for NULL, or 1, a length (4 bytes, little-endian) and the bytes
//   located  'L', a row whose source says where the place is: its four values as a row's, then its latitude and
//            longitude in degrees (each an IEEE 754 double, 8 bytes, little-endian)
//   end      'D', then the count of rows (4 bytes, little-endian)
//   refusal  'E', then a length (4 bytes, little-endian) and the cause, a message as sent_message.h lays it out
// and nothing after the end or the refusal. A refusal voids the rows before it: the helper sends rows as it makes
// them, and may meet the cause after some.
#pragma once

#include "data/message.h"
#include "data/place_source_rules.h"
#include "data/row_sink.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace norvanta::access::reply {

// The reply as the helper makes it, handed out in pieces to send as they are made.
class Writer {
public:
    // The reply of a file of fileBytes bytes, whose rows keep to the rules of a source of that size.
    explicit Writer(std::uint64_t fileBytes);
    // Adds a row, with where the place is when the row says. Throws Refusal, with the rules' cause, for a row that
    // breaks them.
    void Row(const data::PlaceValues& row);
    // How many bytes were made since the last Take.
    std::size_t Waiting() const { return mMade.size(); }
    // The bytes made since the last call (the first time, from the start of the reply).
    std::string Take();
    // The rest of the reply: what is not taken yet, then the end.
    std::string Done();
    // The rest of the reply when the file is refused after this writer's start: its start if nothing was taken,
    // then the refusal (Refuse says how the cause is sent).
    std::string Refused(const data::Message& cause);
    // The reply that refuses the file: the cause as SentMessage makes it. Throws std::logic_error for a cause of
    // more than kMaxCauseBytes bytes so made, which the helper's texts and their bounded arguments never reach.
    static std::string Refuse(const data::Message& cause);

private:
    data::SourceRules mRules;
    std::string mMade;
    bool mTaken = false;
    size_t mCount = 0;
};

// Why a reply is garbage, as the rest of a sentence that starts "the reply": "si interrompe a metà".
class ReplyError : public data::MessageError {
public:
    using data::MessageError::MessageError;
};

// Reads a reply as it comes, in pieces cut anywhere, and hands its rows to a sink as they are met. The reply is of a
// file of fileBytes bytes: its rows must keep to the rules of a source of that size.
class Reader {
public:
    Reader(std::uint64_t fileBytes, data::RowSink& sink) : mRules(fileBytes), mSink(sink) {}
    // Reads the next piece. Throws ReplyError when the reply so far breaks the layout or a rule (also after some
    // rows went to the sink); what the sink throws comes out.
    void Add(std::string_view bytes);
    // Once the reply is whole: nothing, or its refusal. Throws ReplyError for a reply cut short.
    std::optional<data::Message> End() const;

private:
    // Reads one record at mAt, if all of it is there.
    bool ReadRecord();

    data::SourceRules mRules;
    data::RowSink& mSink;
    std::string mBytes;  // what is not read yet, from mAt
    size_t mAt = 0;
    bool mStarted = false;
    bool mEnded = false;
    size_t mRows = 0;
    std::optional<data::Message> mRefusal;
};

}  // namespace norvanta::access::reply
