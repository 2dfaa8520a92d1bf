/*
 * Turns a message into the reply's bytes and reads such bytes back. SentMessage writes a 'V' text,
 * or an 'M' context, source, argument count and each argument in turn, passing every text through
 * OneLine first. ReadSentMessage walks the bytes with one SentReader, whose cursor mAt only moves
 * forward. It refuses the whole message for a text that is not one line, a context outside
 * kHelperContexts, more than nine arguments, a %N with no argument, nesting past kMaxSentNesting,
 * or bytes left over.
 */
#include "platform/access/sent_message.h"

#include "data/text.h"
#include "platform/access/little_endian.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>
#include <vector>

namespace norvanta::access {

namespace {

// A text length is two bytes, so no text can exceed 0xFFFF bytes; OneLine bounds the context and
// source to that.
constexpr std::size_t kLengthBytes = 2;
constexpr std::size_t kMaxArguments = 9;
// The contexts of the texts the helper says: its own and the place model's rules of a source.
constexpr std::array<std::string_view, 2> kHelperContexts{"access", "data"};

// The length of a valid UTF-8 sequence at the start of text that encodes no control character (C0, DEL or C1),
// or 0.
std::size_t PrintableCharacter(std::string_view text) {
    std::size_t length = 0;
    const std::optional<char32_t> character = data::NextCodePoint(text, length);
    // Refuses C0 (below 0x20), DEL and C1 (0x7F to 0x9F): a tab, 0x09, gives 0, as does a byte
    // that starts no valid sequence.
    if (!character || *character < 0x20 || (*character >= 0x7F && *character < 0xA0)) return 0;
    return length;
}

bool IsOneLine(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = PrintableCharacter(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

// text made one line of valid UTF-8 of at most most bytes.
std::string OneLine(std::string_view text, std::size_t most) {
    std::string line;
    while (!text.empty()) {
        const std::size_t length = PrintableCharacter(text);
        // A line break or tab becomes one space; any other refused byte becomes U+FFFD, three
        // bytes.
        const std::string_view next =
            length != 0 ? text.substr(0, length)
                        : (text.front() == '\n' || text.front() == '\t' || text.front() == '\r' ? " " : "\uFFFD");
        // Stops rather than skipping, so the line never passes most and is never cut inside a
        // character.
        if (line.size() + next.size() > most) break;
        line += next;
        // With no printable character only one byte is dropped, so an invalid two-byte sequence
        // gives two U+FFFD.
        text.remove_prefix(length != 0 ? length : 1);
    }
    return line;
}

void AppendText(std::string_view text, std::string& out) {
    AppendLittleEndian<kLengthBytes>(text.size(), out);
    out += text;
}

void Append(const data::Message& message, std::string& out) {
    if (message.IsVerbatim()) {
        out += 'V';
        AppendText(OneLine(message.Text(), kMaxSentTextBytes), out);
        return;
    }
    // The reader refuses a count above nine, so such a message could never be read back.
    if (message.Arguments().size() > kMaxArguments) throw std::logic_error("a message of more than nine arguments");
    out += 'M';
    AppendText(OneLine(message.Context(), 0xFFFF), out);
    AppendText(OneLine(message.Text(), 0xFFFF), out);
    out += static_cast<char>(message.Arguments().size());
    for (const data::Message& argument : message.Arguments()) Append(argument, out);
}

// Whether every %N of source has its argument among count.
bool HasItsArguments(std::string_view source, std::size_t count) {
    // Stops one byte early so that source[at + 1] exists; with count 2, "%3" gives false while
    // "%2" passes.
    for (std::size_t at = 0; at + 1 < source.size(); ++at)
        if (source[at] == '%' && source[at + 1] >= '1' && source[at + 1] <= '9' &&
            static_cast<std::size_t>(source[at + 1] - '0') > count)
            return false;
    return true;
}

// Reads the sent bytes from at on.
class SentReader {
public:
    explicit SentReader(std::string_view sent) : mSent(sent) {}

    bool AtEnd() const { return mAt == mSent.size(); }

    std::optional<data::Message> Message(int depth) {
        // The outer message is depth 0, so arguments may nest kMaxSentNesting levels below it
        // before the read fails.
        if (depth > kMaxSentNesting || mAt >= mSent.size()) return std::nullopt;
        const char kind = mSent[mAt++];
        if (kind == 'V') {
            const std::optional<std::string_view> text = Text();
            if (!text) return std::nullopt;
            return data::Message::Verbatim(std::string(*text));
        }
        if (kind != 'M') return std::nullopt;
        const std::optional<std::string_view> context = Text();
        const std::optional<std::string_view> source = context ? Text() : std::nullopt;
        // The count byte must be present after the source, and an empty source is no message.
        if (!source || source->empty() || mAt >= mSent.size()) return std::nullopt;
        if (std::find(kHelperContexts.begin(), kHelperContexts.end(), *context) == kHelperContexts.end())
            return std::nullopt;
        const auto count = static_cast<std::size_t>(static_cast<unsigned char>(mSent[mAt++]));
        if (count > kMaxArguments || !HasItsArguments(*source, count)) return std::nullopt;
        std::vector<data::Message> arguments;
        for (std::size_t i = 0; i < count; ++i) {
            std::optional<data::Message> argument = Message(depth + 1);
            if (!argument) return std::nullopt;
            arguments.push_back(std::move(*argument));
        }
        return data::Message(std::string(*context), std::string(*source), std::move(arguments));
    }

private:
    std::optional<std::string_view> Text() {
        // Compares what remains rather than adding to mAt, which cannot overflow since mAt never
        // passes the end.
        if (mSent.size() - mAt < kLengthBytes) return std::nullopt;
        const auto length = static_cast<std::size_t>(LittleEndianAt<kLengthBytes>(mSent.substr(mAt)));
        mAt += kLengthBytes;
        if (mSent.size() - mAt < length) return std::nullopt;
        const std::string_view text = mSent.substr(mAt, length);
        mAt += length;
        if (!IsOneLine(text)) return std::nullopt;
        return text;
    }

    std::string_view mSent;
    std::size_t mAt = 0;
};

}  // namespace

std::string SentMessage(const data::Message& message) {
    std::string out;
    Append(message, out);
    return out;
}

std::optional<data::Message> ReadSentMessage(std::string_view sent) {
    SentReader reader(sent);
    std::optional<data::Message> message = reader.Message(0);
    // Bytes after one whole message make the whole input no message.
    if (!message || !reader.AtEnd()) return std::nullopt;
    return message;
}

}  // namespace norvanta::access
