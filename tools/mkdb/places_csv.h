// Reads the places CSV: UTF-8 (or Windows-1252, when told), four columns (zone, region, province, city), one place
// a line, fields quoted the usual way ("a, b", "say ""hi"""). The first line that is not blank is the header that
// names the columns (csv_header.h); its separator, a comma or a semicolon, separates the fields of every line. Lines
// end in LF, CR LF or a CR alone; byte order marks at the start are skipped; blank lines are skipped. A file that
// a spreadsheet saved in its own format (.xlsx, .ods, .xls) or in UTF-16 is told by its first bytes and refused
// with what to do. Places are handed over as they are read, so that a file of any size is read in little memory.
#pragma once

#include "data/message.h"
#include "data/place_row.h"
#include "data/row_sink.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace norvanta::mkdb {

class Progress;

// How the bytes of a CSV file are text: UTF-8, or Windows-1252 as Excel and Notepad save on a Western European
// Windows.
enum class CsvEncoding { Utf8, Windows1252 };

// A CSV file that cannot be used. The message names the file and, when the fault lies in one line, that line:
// "places.csv:12: la riga ha 3 campi invece di 4."
class CsvError : public data::MessageError {
public:
    // line is 0 when the fault is not in one line (the file cannot be read); cause is the rest of the sentence,
    // without its full stop.
    CsvError(const std::string& file, int64_t line, data::Message cause);
    int64_t Line() const { return mLine; }

private:
    int64_t mLine;
};

// Parses places CSV text given in pieces of any size, as a file is read, and hands sink each place as soon as its
// line is complete.
class PlacesCsvParser {
public:
    // fileName names the text in messages only. Throws CsvError when libcsv cannot start.
    PlacesCsvParser(const std::string& fileName, data::RowSink& sink, CsvEncoding encoding = CsvEncoding::Utf8);
    ~PlacesCsvParser();
    PlacesCsvParser(const PlacesCsvParser&) = delete;
    PlacesCsvParser& operator=(const PlacesCsvParser&) = delete;

    // The next bytes of the text. Throws CsvError for a fault in a line it completes, and what sink throws.
    void Feed(std::string_view bytes);
    // The end of the text: its last line needs no line end. Throws as Feed does, and for a quote never closed.
    void Finish();
    // The places handed to sink so far.
    std::uint64_t Places() const;

private:
    class Lines;
    std::unique_ptr<Lines> mLines;
};

// Hands sink every place of file in order, each field a text (never NULL), as soon as its line is read. The file
// may be an ordinary file, a pipe or anything else read to its end; progress, when given, hears how many places
// have been read. Throws CsvError for a file that cannot be read to its end, a first line that is not the header,
// a line with other fields than the header names, text not in the encoding, a NUL, a quote out of place or never
// closed, a name longer than data::kMaxNameBytes, or a file a spreadsheet saved in its own format. What sink
// throws comes out as it is.
void ReadPlacesCsv(const std::filesystem::path& file, data::RowSink& sink, Progress* progress = nullptr,
                   CsvEncoding encoding = CsvEncoding::Utf8);

// Every place of file, kept in memory; throws as the other ReadPlacesCsv does.
std::vector<data::PlaceRow> ReadPlacesCsv(const std::filesystem::path& file);

}  // namespace norvanta::mkdb
