#include "platform/access/reply.h"

#include "data/text.h"
#include "platform/access/helper_limits.h"
#include "platform/access/refusal.h"

#include <cstdint>
#include <optional>

namespace norvanta::access::reply {

namespace {

constexpr std::string_view kMagic{"NVAR\1", 5};

void AppendLength(size_t length, std::string& out) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((length >> shift) & 0xFF);
}

// The length of a valid UTF-8 sequence at the start of text that encodes no control character (C0, DEL or C1),
// or 0.
size_t PrintableCharacter(std::string_view text) {
    size_t length = 0;
    const std::optional<char32_t> character = data::NextCodePoint(text, length);
    if (!character || *character < 0x20 || (*character >= 0x7F && *character < 0xA0)) return 0;
    return length;
}

// Reads the reply front to back.
class Reader {
public:
    explicit Reader(std::string_view bytes) : mBytes(bytes) {}

    bool AtEnd() const { return mAt == mBytes.size(); }
    char Byte() {
        Need(1);
        return mBytes[mAt++];
    }
    size_t Length() {
        Need(4);
        size_t length = 0;
        for (int i = 0; i < 4; ++i) length |= static_cast<size_t>(static_cast<unsigned char>(mBytes[mAt++])) << (8 * i);
        return length;
    }
    std::string_view Bytes(size_t count) {
        Need(count);
        const std::string_view out = mBytes.substr(mAt, count);
        mAt += count;
        return out;
    }

private:
    void Need(size_t count) const {
        if (mBytes.size() - mAt < count) throw ReplyError("si interrompe a metà");
    }
    std::string_view mBytes;
    size_t mAt = 0;
};

}  // namespace

void Writer::Row(const data::PlaceValues& row) {
    if (const auto broken = mRules.Check(row)) throw Refusal(*broken);
    mRows += 'R';
    for (const auto& value : row) {
        if (!value) {
            mRows += '\0';
            continue;
        }
        mRows += '\1';
        AppendLength(value->size(), mRows);
        mRows += *value;
    }
    ++mCount;
}

std::string Writer::Done() const {
    std::string out(kMagic);
    out += mRows;
    out += 'D';
    AppendLength(mCount, out);
    return out;
}

std::string Writer::Refuse(std::string_view cause) {
    std::string line;
    while (!cause.empty() && line.size() + 4 <= kMaxCauseBytes) {
        const size_t length = PrintableCharacter(cause);
        if (length == 0) {
            line += cause.front() == '\n' || cause.front() == '\t' || cause.front() == '\r' ? " " : "\xEF\xBF\xBD";
            cause.remove_prefix(1);
        } else {
            line += cause.substr(0, length);
            cause.remove_prefix(length);
        }
    }
    std::string out(kMagic);
    out += 'E';
    AppendLength(line.size(), out);
    return out + line;
}

std::optional<std::string> Parse(std::string_view bytes, std::uint64_t fileBytes, data::RowSink& sink) {
    if (!bytes.starts_with(kMagic)) throw ReplyError("non comincia come una risposta del lettore");
    Reader reader(bytes.substr(kMagic.size()));
    data::SourceRules rules(fileBytes);
    std::optional<std::string> refusal;
    std::size_t rows = 0;
    for (;;) {
        const char kind = reader.Byte();
        if (kind == 'R') {
            data::PlaceValues row;
            for (auto& value : row) {
                const char tag = reader.Byte();
                if (tag == '\0') continue;
                if (tag != '\1') throw ReplyError("ha un valore di tipo sconosciuto");
                value = reader.Bytes(reader.Length());
            }
            if (const auto broken = rules.Check(row)) throw ReplyError(*broken);
            sink.Add(row);
            ++rows;
        } else if (kind == 'D') {
            const size_t count = reader.Length();
            if (count != rows)
                throw ReplyError("dice di avere " + std::to_string(count) + " righe, ma ne ha " + std::to_string(rows));
            break;
        } else if (kind == 'E') {
            if (rows != 0) throw ReplyError("ha delle righe prima di un rifiuto");
            const size_t length = reader.Length();
            if (length == 0 || length > kMaxCauseBytes) throw ReplyError("ha un messaggio di lunghezza non valida");
            std::string_view cause = reader.Bytes(length);
            refusal = std::string(cause);
            while (!cause.empty()) {
                const size_t character = PrintableCharacter(cause);
                if (character == 0) throw ReplyError("ha un messaggio che non è una riga di testo UTF-8");
                cause.remove_prefix(character);
            }
            break;
        } else {
            throw ReplyError("ha un elemento sconosciuto");
        }
    }
    if (!reader.AtEnd()) throw ReplyError("continua dopo la fine");
    return refusal;
}

}  // namespace norvanta::access::reply
