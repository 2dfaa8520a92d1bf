#include "tools/mkdb/places_csv.h"

#include "data/place_source_rules.h"
#include "data/text.h"

#include <csv.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <sstream>

namespace norvanta::mkdb {

namespace {

std::string Where(const std::string& file, int64_t line) { return line > 0 ? file + ":" + std::to_string(line) : file; }

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t\r\n") == std::string_view::npos; }

std::string AsciiLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c); });
    return text;
}

bool IsHeader(const std::vector<std::string>& fields) {
    return AsciiLower(fields[0]) == "zona" && AsciiLower(fields[1]) == "regione" &&
           AsciiLower(fields[2]) == "provincia" &&
           (AsciiLower(fields[3]) == "citta" || AsciiLower(fields[3]) == "città" || AsciiLower(fields[3]) == "cittÀ");
}

// libcsv calls back into C++ for every field and every record. A callback must not throw through the C
// parser, so the first fault is kept here and thrown once the parser has returned.
class Reader {
public:
    explicit Reader(const std::string& fileName) : mFileName(fileName) {
        if (csv_init(&mParser, CSV_STRICT | CSV_STRICT_FINI) != 0)
            throw CsvError(mFileName, 0, "il lettore CSV non si avvia.");
    }
    ~Reader() { csv_free(&mParser); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Feeds one physical line, with its '\n' when it has one; number counts from 1.
    void FeedLine(std::string_view line, int64_t number) {
        if (!mRecordOpen && !IsBlank(line)) {
            mRecordOpen = true;
            mRecordLine = number;
        }
        if (line.find('\0') != std::string_view::npos)
            Fail(number, "la riga contiene un carattere NUL.");
        else if (!data::IsValidUtf8(line))
            Fail(number, "la riga non è UTF-8 valido.");
        else if (csv_parse(&mParser, line.data(), line.size(), OnField, OnRecord, this) != line.size())
            Fail(number, ParseFault("virgolette fuori posto."));
        ThrowIfFailed();
    }

    std::vector<data::PlaceRow> Finish() {
        if (csv_fini(&mParser, OnField, OnRecord, this) != 0) Fail(mRecordLine, ParseFault("virgolette non chiuse."));
        ThrowIfFailed();
        return std::move(mRows);
    }

private:
    static void OnField(void* text, size_t length, void* self) {
        auto& reader = *static_cast<Reader*>(self);
        // libcsv may pass a null buffer for an empty field.
        reader.mFields.push_back(length == 0 ? std::string() : std::string(static_cast<const char*>(text), length));
    }

    static void OnRecord(int, void* self) { static_cast<Reader*>(self)->EndRecord(); }

    void EndRecord() {
        std::vector<std::string> fields = std::move(mFields);
        mFields.clear();
        mRecordOpen = false;
        if (mFault) return;
        if (fields.size() != 4) {
            Fail(mRecordLine, "la riga ha " + std::to_string(fields.size()) +
                                  (fields.size() == 1 ? " campo" : " campi") + " invece di 4.");
            return;
        }
        if (!mSeenRecord && IsHeader(fields)) {
            mSeenRecord = true;
            return;
        }
        mSeenRecord = true;
        // The names of a CSV file weigh less than the database they are written into, so that only the rule on a
        // name's length can refuse them.
        for (const std::string& field : fields) {
            if (field.size() > data::kMaxNameBytes) {
                Fail(mRecordLine, "la riga ha un nome di " + std::to_string(field.size()) + " byte, più dei " +
                                      std::to_string(data::kMaxNameBytes) + " che il programma legge.");
                return;
            }
        }
        mRows.push_back({std::move(fields[0]), std::move(fields[1]), std::move(fields[2]), std::move(fields[3])});
    }

    // In strict mode the only parse fault is a quote where none may stand; cause says which.
    std::string ParseFault(const std::string& cause) {
        const int code = csv_error(&mParser);
        return code == CSV_EPARSE ? cause : std::string("errore del lettore CSV (") + csv_strerror(code) + ").";
    }

    void Fail(int64_t line, std::string cause) {
        if (!mFault) mFault.emplace(line, std::move(cause));
    }

    void ThrowIfFailed() const {
        if (mFault) throw CsvError(mFileName, mFault->first, mFault->second);
    }

    std::string mFileName;
    csv_parser mParser{};
    std::vector<std::string> mFields;
    std::vector<data::PlaceRow> mRows;
    int64_t mRecordLine = 0;  // the line where the record being read began
    bool mRecordOpen = false;
    bool mSeenRecord = false;
    std::optional<std::pair<int64_t, std::string>> mFault;
};

}  // namespace

CsvError::CsvError(const std::string& file, int64_t line, const std::string& cause)
    : std::runtime_error(Where(file, line) + ": " + cause), mLine(line) {}

std::vector<data::PlaceRow> ParsePlacesCsv(std::string_view text, const std::string& fileName) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

    Reader reader(fileName);
    int64_t number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const size_t length = end == std::string_view::npos ? text.size() : end + 1;
        reader.FeedLine(text.substr(0, length), ++number);
        text.remove_prefix(length);
    }
    return reader.Finish();
}

std::vector<data::PlaceRow> ReadPlacesCsv(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) throw CsvError(file.string(), 0, "il file non esiste.");
    if (std::filesystem::is_directory(status)) throw CsvError(file.string(), 0, "è una cartella, non un file.");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || in.bad()) throw CsvError(file.string(), 0, "il file non si può leggere.");
    return ParsePlacesCsv(text.view(), file.string());
}

}  // namespace norvanta::mkdb
