/*
 * Turns the rows of a query into a reply the helper sends, and reads one back as it arrives. A
 * reply is a five-byte magic, then records: an 'R' row, or an 'L' row that also carries latitude
 * and longitude as little-endian doubles; each value is a '\0' for NULL, or a '\1', a four-byte
 * length and its bytes. It ends with either a 'D' and the row count, or an 'E' and a refusal.
 * Writer may hand out its bytes piece by piece through Take. Reader accepts bytes in any chunks,
 * handing each whole row to its sink and leaving an incomplete record for the next Add.
 */
#include "platform/access/reply.h"

#include "data/coordinates.h"
#include "platform/access/helper_limits.h"
#include "platform/access/little_endian.h"
#include "platform/access/refusal.h"
#include "platform/access/sent_message.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <utility>

namespace norvanta::access::reply {

namespace {

constexpr std::string_view kMagic{"NVAR\2", 5};

constexpr size_t kLengthBytes = 4;
constexpr size_t kDegreesBytes = 8;

// Writes degrees at at; returns where its bytes end.
char* PutDegrees(double degrees, char* at) {
    return PutLittleEndian<kDegreesBytes>(std::bit_cast<std::uint64_t>(degrees), at);
}

// The degrees at bytes, which holds kDegreesBytes at least.
double DegreesAt(std::string_view bytes) { return std::bit_cast<double>(LittleEndianAt<kDegreesBytes>(bytes)); }

// The length at bytes, which holds kLengthBytes at least.
size_t LengthAt(std::string_view bytes) { return static_cast<size_t>(LittleEndianAt<kLengthBytes>(bytes)); }

}  // namespace

Writer::Writer(std::uint64_t fileBytes) : mRules(fileBytes), mMade(kMagic) {}

// The row's room is made once and its bytes written in, rather than appended a byte at a time: 150,000 places'
// rows take 55 rather than 92 million instructions (callgrind, qryPrgmTutte).
void Writer::Row(const data::PlaceValues& row) {
    if (const auto broken = mRules.Check(row)) throw Refusal(*broken);
    // The exact size is summed first so one resize suffices: with values NULL, "ab" and empty plus
    // a place, 1 + 16 + 1 + 7 + 5 = 30 bytes.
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
        at = PutLittleEndian<kLengthBytes>(value->size(), at);
        // An empty value writes only its tag and a zero length.
        if (!value->empty()) std::memcpy(at, value->data(), value->size());
        at += value->size();
    }
    // The inner call runs first, so latitude comes before longitude, the order the Reader's 'L'
    // case reads them in.
    if (row.where) PutDegrees(row.where->longitude, PutDegrees(row.where->latitude, at));
    ++mCount;
}

std::string Writer::Take() {
    // Once anything has been taken, the magic has already been sent, and Refused must not send it
    // again.
    mTaken = true;
    return std::exchange(mMade, {});
}

std::string Writer::Done() {
    std::string out = Take();
    out += 'D';
    // The count lets the Reader check that no row was lost.
    AppendLittleEndian<kLengthBytes>(mCount, out);
    return out;
}

std::string Writer::Refused(const data::Message& cause) {
    const std::string refusal = Refuse(cause);
    // The refusal's 'E' record is the same either way; only the leading magic is dropped after
    // Take.
    return mTaken ? refusal.substr(kMagic.size()) : refusal;
}

std::string Writer::Refuse(const data::Message& cause) {
    const std::string sent = SentMessage(cause);
    // The Reader rejects a longer cause, so one is never sent.
    if (sent.size() > kMaxCauseBytes) throw std::logic_error("a refusal longer than a reply may carry");
    std::string out(kMagic);
    out += 'E';
    AppendLittleEndian<kLengthBytes>(sent.size(), out);
    return out + sent;
}

void Reader::Add(std::string_view bytes) {
    if (mEnded && !bytes.empty()) throw ReplyError(NORVANTA_TEXT("access", "continua dopo la fine"));
    // Bytes already consumed are dropped before appending, so the buffer keeps at most one
    // unfinished record.
    mBytes.erase(0, mAt);
    mAt = 0;
    mBytes += bytes;
    if (!mStarted) {
        if (mBytes.size() < kMagic.size()) {
            // A prefix shorter than the magic is only refused when it already differs; otherwise
            // the Reader waits for more.
            if (!kMagic.starts_with(mBytes))
                throw ReplyError(NORVANTA_TEXT("access", "non comincia come una risposta del lettore"));
            return;
        }
        if (!mBytes.starts_with(kMagic))
            throw ReplyError(NORVANTA_TEXT("access", "non comincia come una risposta del lettore"));
        mStarted = true;
        mAt = kMagic.size();
    }
    // Each pass consumes one complete record; it stops at the first record that is still
    // incomplete or at the end.
    while (!mEnded && ReadRecord()) {}
    if (mEnded && mAt != mBytes.size()) throw ReplyError(NORVANTA_TEXT("access", "continua dopo la fine"));
}

bool Reader::ReadRecord() {
    const std::string_view left = std::string_view(mBytes).substr(mAt);
    if (left.empty()) return false;
    const char kind = left[0];
    size_t at = 1;
    if (kind == 'R' || kind == 'L') {
        data::PlaceValues row;
        for (auto& value : row) {
            // Returning false consumes nothing, because mAt only advances once the whole record
            // has been read, so the record is parsed again from its start on the next Add.
            if (left.size() <= at) return false;
            const char tag = left[at++];
            if (tag == '\0') continue;
            if (tag != '\1') throw ReplyError(NORVANTA_TEXT("access", "ha un valore di tipo sconosciuto"));
            // at never exceeds left.size(), so this subtraction cannot wrap.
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
                throw ReplyError(NORVANTA_TEXT(
                    "access",
                    "ha coordinate che non sono una latitudine tra -90 e 90 e una longitudine tra -180 e 180"));
        }
        // The same rules the Writer applies, so a row that breaks them is refused whoever made it.
        if (const auto broken = mRules.Check(row)) throw ReplyError(*broken);
        mSink.Add(row);
        ++mRows;
    } else if (kind == 'D') {
        if (left.size() - at < kLengthBytes) return false;
        const size_t count = LengthAt(left.substr(at));
        at += kLengthBytes;
        if (count != mRows)
            throw ReplyError(
                data::Message(NORVANTA_TEXT("access", "dice di avere %1 righe, ma ne ha %2"), count, mRows));
        mEnded = true;
    } else if (kind == 'E') {
        if (left.size() - at < kLengthBytes) return false;
        const size_t length = LengthAt(left.substr(at));
        at += kLengthBytes;
        // A zero length is refused as well as an overlong one: every cause the Writer sends has
        // bytes.
        if (length == 0 || length > kMaxCauseBytes)
            throw ReplyError(NORVANTA_TEXT("access", "ha un messaggio di lunghezza non valida"));
        if (left.size() - at < length) return false;
        mRefusal = ReadSentMessage(left.substr(at, length));
        if (!mRefusal) throw ReplyError(NORVANTA_TEXT("access", "ha un messaggio che il programma non sa leggere"));
        at += length;
        mEnded = true;
    } else {
        throw ReplyError(NORVANTA_TEXT("access", "ha un elemento sconosciuto"));
    }
    mAt += at;
    return true;
}

std::optional<data::Message> Reader::End() const {
    if (!mStarted) throw ReplyError(NORVANTA_TEXT("access", "non comincia come una risposta del lettore"));
    if (!mEnded) throw ReplyError(NORVANTA_TEXT("access", "si interrompe a metà"));
    // Nothing means the reply ended with 'D', its rows all given to the sink.
    return mRefusal;
}

}  // namespace norvanta::access::reply
