// norvanta-access-reader QUERY: reads the Access file open on standard input and writes the rows of its stored
// query QUERY (columns 1 to 4, and 5 and 6 where it has them) on standard output, in the reply format of reply.h,
// or why it does not, then exits 0.
// The program starts it (access_reader.h); it is no command for a person.
//
// It runs within the limits of sandbox.h. The file is mapped read-only and libmdb parses the mapping, so neither
// libmdb nor anything else here ever holds a descriptor that could write to the file or its folder.
#include "data/coordinates.h"
#include "data/text.h"
#include "platform/access/helper_limits.h"
#include "platform/access/reader/access_file.h"
#include "platform/access/reader/sandbox.h"
#include "platform/access/reader/stored_query_run.h"
#include "platform/access/refusal.h"
#include "platform/access/reply.h"
#include "platform/files/descriptor_io.h"

#include <fcntl.h>
#include <iconv.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <span>
#include <string>

namespace {

using norvanta::access::Refusal;
using norvanta::data::Message;

constexpr int kInternalFault = 70;

// The file on Fd, mapped read-only for the life of the object.
class MappedFile {
public:
    explicit MappedFile(int fd) {
        struct stat info {};
        if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
            throw Refusal(NORVANTA_TEXT("access", "non è un file ordinario"));
        if (info.st_size == 0) throw Refusal(NORVANTA_TEXT("access", "il file è vuoto"));
        if (static_cast<std::uint64_t>(info.st_size) > norvanta::access::kMaxFileBytes)
            throw Refusal(
                Message(NORVANTA_TEXT("access", "il file è più grande dei %1 MB che un file Access può essere"),
                        norvanta::access::kMaxFileBytes >> 20));
        mSize = static_cast<size_t>(info.st_size);
        mBytes = mmap(nullptr, mSize, PROT_READ, MAP_PRIVATE, fd, 0);
        if (mBytes == MAP_FAILED)
            throw Refusal(Message(NORVANTA_TEXT("access", "il file non si può leggere (errore %1)"), errno));
    }
    ~MappedFile() { munmap(mBytes, mSize); }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::span<const char> Bytes() const { return {static_cast<const char*>(mBytes), mSize}; }

private:
    void* mBytes = nullptr;
    size_t mSize = 0;
};

// Loads the conversions libmdb opens for the file's texts while files can still be opened, and keeps them loaded:
// libmdb's own iconv_open later finds them without opening anything. Jet 4 and ACE store UCS-2, which glibc
// converts without a module; Jet 3 stores code page 1252, whose module only a Jet 3 file needs loaded.
void LoadTextConversions(std::span<const char> file) {
    constexpr size_t kVersionOffset = 0x14;
    const bool jet3 = file.size() > kVersionOffset && file[kVersionOffset] == 0;
    const char* stored = jet3 ? "CP1252" : "UCS-2LE";
    static_cast<void>(iconv_open("UTF-8", stored));
    static_cast<void>(iconv_open(stored, "UTF-8"));
}

// The reply's descriptor: standard output, moved aside. libmdb prints dumps of pages on standard output when it
// meets some damaged files, which would land in the middle of the reply; standard output becomes a copy of
// standard error instead (which the program sends nowhere).
int TakeReplyChannel() {
    const int reply = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (reply < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        throw std::runtime_error("cannot set aside standard output");
    return reply;
}

// Ends the process with the rest of the reply written on channel: exit status 0, or 1 when it could not be written.
// The process ends at once, leaving what it holds to the kernel: freeing the copy of the tables and the rows seen
// a block at a time was 7% of the helper's time at 150,000 places (perf).
[[noreturn]] void Answer(int channel, const std::string& rest) {
    _exit(norvanta::files::WriteAll(channel, rest.data(), rest.size()) ? 0 : 1);
}

// The latitude or longitude in column of the current row: a number, or a text that is one; nothing for NULL. Throws
// data::CoordinatesRefused for any other value.
std::optional<double> Degrees(const norvanta::access::reader::StoredQueryRun& query, int column) {
    if (const std::optional<double> number = query.Number(column)) return number;
    const std::optional<std::string_view> text = query.Value(column);
    if (!text) return std::nullopt;
    return norvanta::data::DegreesOfText(*text);
}

// Whether columns 5 and 6 of a place query, so named, are where the place is: named as the CSV's columns are,
// latitudine and longitudine or latitude and longitude, in any case. A query's other columns are none of the places'.
bool IsWhereThePlaceIs(const std::string& fifth, const std::string& sixth) {
    const std::string latitude = norvanta::data::ToLower(fifth), longitude = norvanta::data::ToLower(sixth);
    return (latitude == "latitudine" && longitude == "longitudine") ||
           (latitude == "latitude" && longitude == "longitude");
}

// Where the place of the current row, the query's place-th, is: columns 5 and 6. Throws Refusal, naming the query
// and the place, for coordinates our own format would refuse too.
std::optional<norvanta::data::Coordinates> Where(const norvanta::access::reader::StoredQueryRun& query,
                                                 std::uint64_t place) {
    try {
        return norvanta::data::WhereOf(Degrees(query, 5), Degrees(query, 6));
    } catch (const norvanta::data::CoordinatesRefused& refused) {
        throw norvanta::access::QueryRefusal(
            query.Name(), Message(NORVANTA_TEXT("access", "dà al luogo %1 %2"), place, refused.Said()));
    }
}

// Answers with columns 1 to 4 of the stored query's rows, and where it has them, columns 5 and 6, the places'
// latitude and longitude (both or neither, as our own format gives them), sent kPiece bytes at a time as they are
// made, so that the program takes them while the rest are made.
[[noreturn]] void AnswerWithPlaceRows(int channel, std::span<const char> bytes, const std::string& queryName,
                                      norvanta::access::reply::Writer& writer) {
    constexpr size_t kPiece = 64 << 10;
    norvanta::access::reader::AccessFile file(bytes);
    norvanta::access::reader::StoredQueryRun query(file, queryName);
    if (query.ColumnCount() < 5)
        throw norvanta::access::QueryRefusal(query.Name(), NORVANTA_TEXT("access", "ha meno di 5 colonne"));
    const bool located = query.ColumnCount() >= 7 && IsWhereThePlaceIs(query.ColumnName(5), query.ColumnName(6));
    norvanta::data::PlaceValues row;
    std::uint64_t place = 0;
    while (query.Next()) {
        ++place;
        for (int column = 1; column <= 4; ++column) row[static_cast<size_t>(column - 1)] = query.Value(column);
        if (located) row.where = Where(query, place);
        writer.Row(row);
        if (writer.Waiting() < kPiece) continue;
        const std::string piece = writer.Take();
        if (!norvanta::files::WriteAll(channel, piece.data(), piece.size())) _exit(1);
    }
    Answer(channel, writer.Done());
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: norvanta-access-reader QUERY < ACCESS-FILE\n");
        return 2;
    }
    int channel = -1;
    std::optional<norvanta::access::reply::Writer> writer;
    Message cause;
    try {
        channel = TakeReplyChannel();
        const MappedFile file(STDIN_FILENO);
        norvanta::access::reader::LimitResources(file.Bytes().size());
        LoadTextConversions(file.Bytes());
        // Before the system calls are restricted: SQLite may ask the system for what it needs as it starts.
        if (sqlite3_initialize() != SQLITE_OK) throw std::runtime_error("sqlite3_initialize failed");
        norvanta::access::reader::RestrictSystemCalls();

        AnswerWithPlaceRows(channel, file.Bytes(), argv[1], writer.emplace(file.Bytes().size()));
    } catch (const norvanta::access::Refusal& refusal) {
        cause = refusal.Said();
    } catch (const std::bad_alloc&) {
        cause = NORVANTA_TEXT("access",
                              "la lettura del file chiede più memoria di quanta il programma ne conceda a un file "
                              "della sua dimensione: il file è forse danneggiato");
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "norvanta-access-reader: %s\n", fault.what());
        return kInternalFault;
    }
    Answer(channel, writer ? writer->Refused(cause) : norvanta::access::reply::Writer::Refuse(cause));
}
