#include "tools/mkdb/places_csv.h"

#include "data/text.h"

#include <csv.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <sstream>

namespace mkdb {

namespace {

std::string Where(const std::string& File, int64_t Line) {
    return Line > 0 ? File + ":" + std::to_string(Line) : File;
}

bool IsBlank(std::string_view Line) {
    return Line.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string AsciiLower(std::string Text) {
    std::transform(Text.begin(), Text.end(), Text.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c); });
    return Text;
}

bool IsHeader(const std::vector<std::string>& Fields) {
    return AsciiLower(Fields[0]) == "zona" && AsciiLower(Fields[1]) == "regione" &&
           AsciiLower(Fields[2]) == "provincia" &&
           (AsciiLower(Fields[3]) == "citta" || AsciiLower(Fields[3]) == "città" ||
            AsciiLower(Fields[3]) == "cittÀ");
}

// libcsv calls back into C++ for every field and every record. A callback must not throw through the C
// parser, so the first fault is kept here and thrown once the parser has returned.
class Reader {
public:
    explicit Reader(const std::string& FileName) : mFileName(FileName) {
        if (csv_init(&mParser, CSV_STRICT | CSV_STRICT_FINI) != 0)
            throw CsvError(mFileName, 0, "il lettore CSV non si avvia.");
    }
    ~Reader() { csv_free(&mParser); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Feeds one physical line, with its '\n' when it has one; Number counts from 1.
    void FeedLine(std::string_view Line, int64_t Number) {
        if (!mRecordOpen && !IsBlank(Line)) {
            mRecordOpen = true;
            mRecordLine = Number;
        }
        if (Line.find('\0') != std::string_view::npos)
            Fail(Number, "la riga contiene un carattere NUL.");
        else if (norvanta::RepairUtf8(Line) != Line)
            Fail(Number, "la riga non è UTF-8 valido.");
        else if (csv_parse(&mParser, Line.data(), Line.size(), OnField, OnRecord, this) != Line.size())
            Fail(Number, ParseFault("virgolette fuori posto."));
        ThrowIfFailed();
    }

    std::vector<PlaceRow> Finish() {
        if (csv_fini(&mParser, OnField, OnRecord, this) != 0)
            Fail(mRecordLine, ParseFault("virgolette non chiuse."));
        ThrowIfFailed();
        return std::move(mRows);
    }

private:
    static void OnField(void* Text, size_t Length, void* Self) {
        auto& reader = *static_cast<Reader*>(Self);
        // libcsv may pass a null buffer for an empty field.
        reader.mFields.push_back(Length == 0 ? std::string() : std::string(static_cast<const char*>(Text), Length));
    }

    static void OnRecord(int, void* Self) { static_cast<Reader*>(Self)->EndRecord(); }

    void EndRecord() {
        std::vector<std::string> fields = std::move(mFields);
        mFields.clear();
        mRecordOpen = false;
        if (mFault) return;
        if (fields.size() != 4) {
            Fail(mRecordLine, "la riga ha " + std::to_string(fields.size()) + (fields.size() == 1 ? " campo" : " campi") +
                                  " invece di 4.");
            return;
        }
        if (!mSeenRecord && IsHeader(fields)) {
            mSeenRecord = true;
            return;
        }
        mSeenRecord = true;
        if (mRows.size() == kMaxCsvPlaces) {
            Fail(mRecordLine, "ci sono più di " + std::to_string(kMaxCsvPlaces) + " luoghi, il massimo che il programma legge.");
            return;
        }
        mRows.push_back({std::move(fields[0]), std::move(fields[1]), std::move(fields[2]), std::move(fields[3])});
    }

    // In strict mode the only parse fault is a quote where none may stand; Cause says which.
    std::string ParseFault(const std::string& Cause) {
        const int code = csv_error(&mParser);
        return code == CSV_EPARSE ? Cause : std::string("errore del lettore CSV (") + csv_strerror(code) + ").";
    }

    void Fail(int64_t Line, std::string Cause) {
        if (!mFault) mFault.emplace(Line, std::move(Cause));
    }

    void ThrowIfFailed() const {
        if (mFault) throw CsvError(mFileName, mFault->first, mFault->second);
    }

    std::string mFileName;
    csv_parser mParser{};
    std::vector<std::string> mFields;
    std::vector<PlaceRow> mRows;
    int64_t mRecordLine = 0;  // the line where the record being read began
    bool mRecordOpen = false;
    bool mSeenRecord = false;
    std::optional<std::pair<int64_t, std::string>> mFault;
};

}  // namespace

CsvError::CsvError(const std::string& File, int64_t Line, const std::string& Cause)
    : std::runtime_error(Where(File, Line) + ": " + Cause), mLine(Line) {}

std::vector<PlaceRow> ParsePlacesCsv(std::string_view Text, const std::string& FileName) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (Text.starts_with(kByteOrderMark)) Text.remove_prefix(kByteOrderMark.size());

    Reader reader(FileName);
    int64_t number = 0;
    while (!Text.empty()) {
        const size_t end = Text.find('\n');
        const size_t length = end == std::string_view::npos ? Text.size() : end + 1;
        reader.FeedLine(Text.substr(0, length), ++number);
        Text.remove_prefix(length);
    }
    return reader.Finish();
}

std::vector<PlaceRow> ReadPlacesCsv(const std::filesystem::path& File) {
    std::error_code error;
    const auto status = std::filesystem::status(File, error);
    if (!std::filesystem::exists(status)) throw CsvError(File.string(), 0, "il file non esiste.");
    if (std::filesystem::is_directory(status)) throw CsvError(File.string(), 0, "è una cartella, non un file.");
    std::ifstream in(File, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || in.bad()) throw CsvError(File.string(), 0, "il file non si può leggere.");
    return ParsePlacesCsv(text.view(), File.string());
}

}  // namespace mkdb
