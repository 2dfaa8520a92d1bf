#include "platform/access/reply.h"

#include "data/coordinates.h"
#include "data/text.h"
#include "platform/access/helper_limits.h"
#include "platform/access/refusal.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

namespace norvanta::access::reply {

namespace {

constexpr std::string_view kMagic{"NVAR\1", 5};

constexpr size_t kLengthBytes = 4;

// Writes length little-endian at at; returns where its bytes end.
char* PutLength(size_t length, char* at) {
    for (size_t i = 0; i < kLengthBytes; ++i) *at++ = static_cast<char>((length >> (8 * i)) & 0xFF);
    return at;
}

void AppendLength(size_t length, std::string& out) {
    char bytes[kLengthBytes];
    out.append(bytes, PutLength(length, bytes));
}

// The length of a valid UTF-8 sequence at the start of text that encodes no control character (C0, DEL or C1),
// or 0.
size_t PrintableCharacter(std::string_view text) {
    size_t length = 0;
    const std::optional<char32_t> character = data::NextCodePoint(text, length);
    if (!character || *character < 0x20 || (*character >= 0x7F && *character < 0xA0)) return 0;
    return length;
}

constexpr size_t kDegreesBytes = 8;

// Writes degrees little-endian at at; returns where its bytes end.
char* PutDegrees(double degrees, char* at) {
    const auto bits = std::bit_cast<std::uint64_t>(degrees);
    for (size_t i = 0; i < kDegreesBytes; ++i) *at++ = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return at;
}

// The little-endian degrees at bytes, which holds kDegreesBytes at least.
double DegreesAt(std::string_view bytes) {
    std::uint64_t bits = 0;
    for (size_t i = 0; i < kDegreesBytes; ++i)
        bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return std::bit_cast<double>(bits);
}

// The little-endian length at bytes, which holds kLengthBytes at least.
size_t LengthAt(std::string_view bytes) {
    size_t length = 0;
    for (size_t i = 0; i < kLengthBytes; ++i)
        length |= static_cast<size_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return length;
}

}  // namespace

Writer::Writer(std::uint64_t fileBytes) : mRules(fileBytes), mMade(kMagic) {}

// The row's room is made once and its bytes written in, rather than appended a byte at a time: 150,000 places'
// rows take 55 rather than 92 million instructions (callgrind, qryPrgmTutte).
void Writer::Row(const data::PlaceValues& row) {
    if (const auto broken = mRules.Check(row)) throw Refusal(broken->Italian());
    size_t size = row.where ? 1 + 2 * kDegreesBytes : 1;
    for (const auto& value : row) size += value ? 1 + kLengthBytes + value->size() : 1;
    const size_t start = mMade.size();
    mMade.resize(start + size);
    char* at = mMade.data() + start;
    *at++ = row.where ? 'L' : 'R';
    for (const auto& value : row) {
        if (!value) {
            *at++ = '\0';
            continue;
        }
        *at++ = '\1';
        at = PutLength(value->size(), at);
        if (!value->empty()) std::memcpy(at, value->data(), value->size());
        at += value->size();
    }
    if (row.where) PutDegrees(row.where->longitude, PutDegrees(row.where->latitude, at));
    ++mCount;
}

std::string Writer::Take() {
    mTaken = true;
    return std::exchange(mMade, {});
}

std::string Writer::Done() {
    std::string out = Take();
    out += 'D';
    AppendLength(mCount, out);
    return out;
}

std::string Writer::Refused(std::string_view cause) {
    const std::string refusal = Refuse(cause);
    return mTaken ? refusal.substr(kMagic.size()) : refusal;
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

void Reader::Add(std::string_view bytes) {
    if (mEnded && !bytes.empty()) throw ReplyError("continua dopo la fine");
    mBytes.erase(0, mAt);
    mAt = 0;
    mBytes += bytes;
    if (!mStarted) {
        if (mBytes.size() < kMagic.size()) {
            if (!kMagic.starts_with(mBytes)) throw ReplyError("non comincia come una risposta del lettore");
            return;
        }
        if (!mBytes.starts_with(kMagic)) throw ReplyError("non comincia come una risposta del lettore");
        mStarted = true;
        mAt = kMagic.size();
    }
    while (!mEnded && ReadRecord()) {}
    if (mEnded && mAt != mBytes.size()) throw ReplyError("continua dopo la fine");
}

bool Reader::ReadRecord() {
    const std::string_view left = std::string_view(mBytes).substr(mAt);
    if (left.empty()) return false;
    const char kind = left[0];
    size_t at = 1;
    if (kind == 'R' || kind == 'L') {
        data::PlaceValues row;
        for (auto& value : row) {
            if (left.size() <= at) return false;
            const char tag = left[at++];
            if (tag == '\0') continue;
            if (tag != '\1') throw ReplyError("ha un valore di tipo sconosciuto");
            if (left.size() - at < kLengthBytes) return false;
            const size_t length = LengthAt(left.substr(at));
            at += kLengthBytes;
            if (left.size() - at < length) return false;
            value = left.substr(at, length);
            at += length;
        }
        if (kind == 'L') {
            if (left.size() - at < 2 * kDegreesBytes) return false;
            row.where = data::Coordinates{DegreesAt(left.substr(at)), DegreesAt(left.substr(at + kDegreesBytes))};
            at += 2 * kDegreesBytes;
            if (!data::IsOnEarth(*row.where))
                throw ReplyError(
                    "ha coordinate che non sono una latitudine tra -90 e 90 e una longitudine tra -180 e 180");
        }
        if (const auto broken = mRules.Check(row)) throw ReplyError(broken->Italian());
        mSink.Add(row);
        ++mRows;
    } else if (kind == 'D') {
        if (left.size() - at < kLengthBytes) return false;
        const size_t count = LengthAt(left.substr(at));
        at += kLengthBytes;
        if (count != mRows)
            throw ReplyError("dice di avere " + std::to_string(count) + " righe, ma ne ha " + std::to_string(mRows));
        mEnded = true;
    } else if (kind == 'E') {
        if (left.size() - at < kLengthBytes) return false;
        const size_t length = LengthAt(left.substr(at));
        at += kLengthBytes;
        if (length == 0 || length > kMaxCauseBytes) throw ReplyError("ha un messaggio di lunghezza non valida");
        if (left.size() - at < length) return false;
        std::string_view cause = left.substr(at, length);
        at += length;
        mRefusal = std::string(cause);
        while (!cause.empty()) {
            const size_t character = PrintableCharacter(cause);
            if (character == 0) throw ReplyError("ha un messaggio che non è una riga di testo UTF-8");
            cause.remove_prefix(character);
        }
        mEnded = true;
    } else {
        throw ReplyError("ha un elemento sconosciuto");
    }
    mAt += at;
    return true;
}

std::optional<std::string> Reader::End() const {
    if (!mStarted) throw ReplyError("non comincia come una risposta del lettore");
    if (!mEnded) throw ReplyError("si interrompe a metà");
    return mRefusal;
}

}  // namespace norvanta::access::reply
