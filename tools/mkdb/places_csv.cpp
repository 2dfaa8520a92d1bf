#include "tools/mkdb/places_csv.h"

#include "data/code_page_1252.h"
#include "data/place_source_rules.h"
#include "data/text.h"
#include "platform/sqlite/file_signatures.h"
#include "tools/mkdb/csv_header.h"
#include "tools/mkdb/progress.h"

#include <csv.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace norvanta::mkdb {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The most bytes one place can take in the file: four of the longest names, each quoted with every character a
// doubled quote, three commas and a line end. A place that runs on past this (a quote never closed, say) is refused
// where it begins, before libcsv has gathered the rest of the file into one field.
constexpr std::size_t kMaxPlaceBytes = 4 * (2 * data::kMaxNameBytes + 2) + 3 + 2;

using data::Message;

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// The places of whole lines, parsed by libcsv. libcsv calls back into C++ for every field and every record; a
// callback must not throw through the C parser, so the first fault is kept and thrown once the parser has returned,
// and the places a line completes wait until then too.
class Records {
public:
    Records(const std::string& fileName, data::RowSink& sink, CsvEncoding encoding)
        : mFileName(fileName), mSink(sink), mEncoding(encoding) {
        if (csv_init(&mParser, CSV_STRICT | CSV_STRICT_FINI) != 0)
            throw CsvError(mFileName, 0, NORVANTA_TEXT("mkdb", "il lettore CSV non si avvia"));
    }
    ~Records() { csv_free(&mParser); }
    Records(const Records&) = delete;
    Records& operator=(const Records&) = delete;

    // Feeds one physical line, with its line end when it has one; number counts from 1.
    void FeedLine(std::string_view line, int64_t number) {
        if (!mRecordOpen && !IsBlank(line)) {
            mRecordOpen = true;
            mRecordLine = number;
            mRecordBytes = 0;
        }
        mRecordBytes += line.size();
        if (line.find('\0') != std::string_view::npos) {
            Fail(number, NORVANTA_TEXT("mkdb", "la riga contiene un carattere NUL; salva il file come CSV UTF-8"));
        } else if (const std::optional<std::string_view> text = AsUtf8(line, number)) {
            if (!mSeparatorChosen && mRecordOpen) ChooseSeparator(*text);
            if (mRecordOpen && mRecordBytes > kMaxPlaceBytes)
                Fail(mRecordLine, TooLong());
            else if (csv_parse(&mParser, text->data(), text->size(), OnField, OnRecord, this) != text->size())
                Fail(number, ParseFault(NORVANTA_TEXT("mkdb",
                                                      "virgolette fuori posto; un campo con virgolette va "
                                                      "scritto tutto tra virgolette, raddoppiando quelle al "
                                                      "suo interno")));
        }
        HandOver();
    }

    // Refuses the place that begins at mRecordLine (or, when none has begun, at line) once bytes more of it, not yet
    // fed, would make it longer than a place can be.
    void CheckPending(std::size_t bytes, int64_t line) {
        if ((mRecordOpen ? mRecordBytes : 0) + bytes <= kMaxPlaceBytes) return;
        Fail(mRecordOpen ? mRecordLine : line, TooLong());
        HandOver();
    }

    void Finish() {
        if (csv_fini(&mParser, OnField, OnRecord, this) != 0)
            Fail(mRecordLine, ParseFault(NORVANTA_TEXT("mkdb",
                                                       "virgolette non chiuse; chiudi il campo che comincia "
                                                       "in questa riga")));
        HandOver();
    }

    std::uint64_t Places() const { return mPlaces; }

private:
    static void OnField(void* text, size_t length, void* self) {
        auto& records = *static_cast<Records*>(self);
        // libcsv may pass a null buffer for an empty field.
        records.mFields.push_back(length == 0 ? std::string() : std::string(static_cast<const char*>(text), length));
    }

    static void OnRecord(int, void* self) { static_cast<Records*>(self)->EndRecord(); }

    void EndRecord() {
        std::vector<std::string> fields = std::move(mFields);
        mFields.clear();
        mRecordOpen = false;
        if (mFault) return;
        if (!mColumns) {
            mColumns = ReadCsvHeader(fields);
            if (!mColumns) Fail(mRecordLine, NotAHeader());
            return;
        }
        if (fields.size() != mColumns->size()) {
            Fail(mRecordLine, fields.size() == 1
                                  ? Message(NORVANTA_TEXT("mkdb", "la riga ha 1 campo invece di %1"), mColumns->size())
                                  : Message(NORVANTA_TEXT("mkdb", "la riga ha %1 campi invece di %2"), fields.size(),
                                            mColumns->size()));
            return;
        }
        // The names of a CSV file weigh less than the database they are written into, so that only the rule on a
        // name's length can refuse them.
        for (const std::string& field : fields) {
            if (field.size() > data::kMaxNameBytes) {
                Fail(mRecordLine,
                     Message(NORVANTA_TEXT("mkdb", "la riga ha un nome di %1 byte, più dei %2 che il programma legge"),
                             field.size(), data::kMaxNameBytes));
                return;
            }
        }
        Place& place = mDone.emplace_back();
        for (std::size_t level = 0; level < place.names.size(); ++level) place.names[level] = std::move(fields[level]);
        if (fields.size() > place.names.size()) place.where = WhereOf(fields[4], fields[5]);
    }

    // A place's coordinates, from its two fields: both empty for none; a line with anything else than degrees on the
    // earth is refused.
    std::optional<data::Coordinates> WhereOf(std::string_view latitude, std::string_view longitude) {
        if (latitude.empty() && longitude.empty()) return std::nullopt;
        const std::optional<double> north = data::ParseDegrees(latitude);
        const std::optional<double> east = data::ParseDegrees(longitude);
        if (north && east && data::IsOnEarth({*north, *east})) return data::Coordinates{*north, *east};
        Fail(mRecordLine, Message(NORVANTA_TEXT("mkdb",
                                                "la riga ha come coordinate \"%1\" e \"%2\": servono una latitudine "
                                                "tra -90 e 90 e una longitudine tra -180 e 180, in gradi con il punto "
                                                "come separatore decimale (45.4642), o due campi vuoti"),
                                  latitude.substr(0, 40), longitude.substr(0, 40)));
        return std::nullopt;
    }

    // Throws the fault a line met, or hands sink the places it completed.
    void HandOver() {
        if (mFault) throw CsvError(mFileName, mFault->first, mFault->second);
        for (const Place& place : mDone) {
            data::PlaceValues values;
            for (std::size_t level = 0; level < place.names.size(); ++level) values[level] = place.names[level];
            values.where = place.where;
            mSink.Add(values);
            ++mPlaces;
        }
        mDone.clear();
    }

    // The line as UTF-8 text: itself when the file is UTF-8, converted when it is Windows-1252; nothing, and the
    // fault kept, when it is not what the file's encoding says.
    std::optional<std::string_view> AsUtf8(std::string_view line, int64_t number) {
        const bool utf8 = data::IsValidUtf8(line);
        if (mEncoding == CsvEncoding::Utf8) {
            if (utf8) return line;
            Fail(number, NORVANTA_TEXT("mkdb",
                                       "la riga non è testo UTF-8: salva il file come CSV in UTF-8 (in Excel, "
                                       "«CSV UTF-8»), o, se Windows l'ha salvato in windows-1252, leggilo con "
                                       "--encoding windows-1252"));
            return std::nullopt;
        }
        // Windows-1252 text that is also valid UTF-8 beyond ASCII would have to be made of pairs such as "Ã¨":
        // the file is UTF-8, and converting it would turn "è" into those pairs.
        if (utf8 && std::any_of(line.begin(), line.end(), [](unsigned char c) { return c >= 0x80; })) {
            Fail(number, NORVANTA_TEXT("mkdb",
                                       "la riga è già testo UTF-8: il file si legge senza --encoding "
                                       "windows-1252"));
            return std::nullopt;
        }
        mConverted.clear();
        for (const char byte : line) {
            const char32_t character = data::FromCodePage1252(static_cast<std::uint8_t>(byte));
            // The five bytes the code page leaves without a character (0x81, 0x8D, 0x8F, 0x90, 0x9D).
            if (character == U'\uFFFD') {
                char hex[5];
                std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(byte));
                Fail(number, Message(NORVANTA_TEXT("mkdb",
                                                   "la riga contiene il byte %1, che in windows-1252 non è un "
                                                   "carattere: il file non è in windows-1252"),
                                     hex));
                return std::nullopt;
            }
            data::AppendUtf8(character, mConverted);
        }
        return mConverted;
    }

    // The file's fields are separated by what separates those of its header: a comma, or a semicolon as a
    // spreadsheet saves them where the comma is the decimal mark. line is the header's first line.
    void ChooseSeparator(std::string_view line) {
        mSeparatorChosen = true;
        const std::size_t at = line.find_first_of(",;");
        if (at != std::string_view::npos && line[at] == ';') {
            mSeparator = ';';
            csv_set_delim(&mParser, ';');
        }
    }

    Message NotAHeader() const {
        return Message(NORVANTA_TEXT("mkdb",
                                     "la prima riga non è l'intestazione delle colonne: scrivi in cima al "
                                     "file la riga %1 (o %2)"),
                       CsvHeaderLine(CsvLanguage::Italian, mSeparator),
                       CsvHeaderLine(CsvLanguage::English, mSeparator));
    }

    static Message TooLong() {
        return Message(NORVANTA_TEXT("mkdb",
                                     "il luogo che comincia qui supera i %1 byte, più di quanto quattro nomi "
                                     "possano occupare: forse una virgoletta non è chiusa"),
                       kMaxPlaceBytes);
    }

    // In strict mode the only parse fault is a quote where none may stand; cause says which.
    Message ParseFault(data::MarkedText cause) {
        const int code = csv_error(&mParser);
        if (code == CSV_EPARSE) return cause;
        if (code == CSV_ENOMEM) return NORVANTA_TEXT("mkdb", "la memoria non basta per leggere la riga");
        return Message(NORVANTA_TEXT("mkdb", "errore del lettore CSV (%1)"), csv_strerror(code));
    }

    void Fail(int64_t line, Message cause) {
        if (!mFault) mFault.emplace(line, std::move(cause));
    }

    std::string mFileName;
    data::RowSink& mSink;
    csv_parser mParser{};
    std::vector<std::string> mFields;
    struct Place {
        std::array<std::string, 4> names;
        std::optional<data::Coordinates> where;
    };
    std::vector<Place> mDone;  // places complete, not yet handed over
    CsvEncoding mEncoding;
    std::string mConverted;                          // the line being read, converted to UTF-8
    std::optional<std::vector<CsvColumn>> mColumns;  // once the header has been read
    char mSeparator = ',';
    bool mSeparatorChosen = false;
    std::uint64_t mPlaces = 0;
    int64_t mRecordLine = 0;       // the line where the record being read began
    std::size_t mRecordBytes = 0;  // its bytes so far
    bool mRecordOpen = false;
    std::optional<std::pair<int64_t, Message>> mFault;
};

}  // namespace

// The given bytes cut into physical lines, each ending in LF, CR LF or a CR alone, for Records: a line is counted
// as an editor counts it, whichever end it has. Byte order marks before the first line are dropped: an editor that
// adds its own to a file that had one leaves two.
class PlacesCsvParser::Lines {
public:
    Lines(const std::string& fileName, data::RowSink& sink, CsvEncoding encoding)
        : mFileName(fileName), mRecords(fileName, sink, encoding) {}

    void Feed(std::string_view bytes) {
        if (mAtStart) {
            mPending.append(bytes);
            Start(false);
            return;
        }
        Split(bytes);
    }

    void Finish() {
        if (mAtStart) Start(true);
        if (!mPending.empty()) EndLine();
        mRecords.Finish();
    }

    std::uint64_t Places() const { return mRecords.Places(); }

private:
    // Holds the first bytes until they tell whether the file is one a spreadsheet saves in its own format, which is
    // refused, and whether byte order marks begin it; then hands the rest on. end: no more bytes will come.
    void Start(bool end) {
        if (!mHeadChecked) {
            if (mPending.size() < sqlite::kForeignSignatureBytes && !end) return;
            if (const std::optional<data::MarkedText> format = sqlite::ForeignFormatOf(mPending))
                throw CsvError(mFileName, 0,
                               Message(NORVANTA_TEXT("mkdb",
                                                     "è %1, non un CSV in UTF-8: aprilo nel foglio di calcolo "
                                                     "e salvalo come CSV UTF-8"),
                                       *format));
            mHeadChecked = true;
        }
        std::string_view held = mPending;
        while (held.starts_with(kByteOrderMark)) held.remove_prefix(kByteOrderMark.size());
        if (!end && kByteOrderMark.starts_with(held)) {  // nothing yet but what may still be a mark
            mPending = held;
            return;
        }
        mAtStart = false;
        const std::string text(held);
        mPending.clear();
        Split(text);
    }

    void Split(std::string_view bytes) {
        while (!bytes.empty()) {
            if (mAfterCarriageReturn) {  // the bytes before ended in CR, which a LF may follow
                mAfterCarriageReturn = false;
                if (bytes.front() == '\n') {
                    mPending += '\n';
                    bytes.remove_prefix(1);
                }
                EndLine();
                continue;
            }
            const std::size_t end = bytes.find_first_of("\r\n");
            if (end == std::string_view::npos || (bytes[end] == '\r' && end + 1 == bytes.size())) {
                mRecords.CheckPending(mPending.size() + bytes.size(), mNumber + 1);
                mPending.append(bytes);
                mAfterCarriageReturn = end != std::string_view::npos;
                return;
            }
            const std::size_t length = end + (bytes.substr(end, 2) == "\r\n" ? 2 : 1);
            if (mPending.empty()) {
                mRecords.FeedLine(bytes.substr(0, length), ++mNumber);
            } else {
                mPending.append(bytes.substr(0, length));
                EndLine();
            }
            bytes.remove_prefix(length);
        }
    }

    void EndLine() {
        const std::string line = std::move(mPending);
        mPending.clear();
        mRecords.FeedLine(line, ++mNumber);
    }

    std::string mFileName;
    Records mRecords;
    std::string mPending;  // bytes of a line whose end has not come yet (at the start: the head, or what may be marks)
    int64_t mNumber = 0;   // lines fed so far
    bool mAtStart = true;
    bool mHeadChecked = false;
    bool mAfterCarriageReturn = false;
};

namespace {

// The file opened for reading, closed with the object.
class InputFile {
public:
    explicit InputFile(const std::filesystem::path& file) : mFd(open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY)) {}
    ~InputFile() {
        if (mFd >= 0) close(mFd);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    int Fd() const { return mFd; }

private:
    int mFd;
};

Message Unreadable() { return Message(NORVANTA_TEXT("mkdb", "il file non si può leggere (%1)"), std::strerror(errno)); }

}  // namespace

CsvError::CsvError(const std::string& file, int64_t line, Message cause)
    : data::MessageError(line > 0 ? Message(NORVANTA_TEXT("mkdb", "%1:%2: %3."), file, line, std::move(cause))
                                  : Message(NORVANTA_TEXT("mkdb", "%1: %2."), file, std::move(cause))),
      mLine(line) {}

PlacesCsvParser::PlacesCsvParser(const std::string& fileName, data::RowSink& sink, CsvEncoding encoding)
    : mLines(std::make_unique<Lines>(fileName, sink, encoding)) {}
PlacesCsvParser::~PlacesCsvParser() = default;
void PlacesCsvParser::Feed(std::string_view bytes) { mLines->Feed(bytes); }
void PlacesCsvParser::Finish() { mLines->Finish(); }
std::uint64_t PlacesCsvParser::Places() const { return mLines->Places(); }

// Read in blocks to the end, each read checked, so that a file is either read whole or refused.
void ReadPlacesCsv(const std::filesystem::path& file, data::RowSink& sink, Progress* progress, CsvEncoding encoding) {
    const std::string name = file.string();
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status))
        throw CsvError(name, 0, NORVANTA_TEXT("mkdb", "il file non esiste; controlla il nome e la cartella"));
    if (std::filesystem::is_directory(status))
        throw CsvError(name, 0, NORVANTA_TEXT("mkdb", "è una cartella, non un file; indica il file CSV dei luoghi"));
    const InputFile input(file);
    if (input.Fd() < 0) throw CsvError(name, 0, Unreadable());
    struct stat facts {};
    const bool sized = fstat(input.Fd(), &facts) == 0 && S_ISREG(facts.st_mode) && facts.st_size > 0;

    PlacesCsvParser parser(name, sink, encoding);
    std::vector<char> block(1 << 16);
    std::uint64_t read = 0;
    for (;;) {
        const ssize_t got = ::read(input.Fd(), block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw CsvError(name, 0, Unreadable());
        if (got == 0) break;
        read += static_cast<std::uint64_t>(got);
        parser.Feed(std::string_view(block.data(), static_cast<std::size_t>(got)));
        if (progress)
            progress->Update(parser.Places(),
                             sized ? std::optional<double>(double(read) / double(facts.st_size)) : std::nullopt);
    }
    parser.Finish();
}

std::vector<data::PlaceRow> ReadPlacesCsv(const std::filesystem::path& file) {
    data::RowCollector rows;
    ReadPlacesCsv(file, rows);
    return rows.TakeRows();
}

}  // namespace norvanta::mkdb
