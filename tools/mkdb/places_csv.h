// Reads the places CSV: UTF-8, four columns (zone, region, province, city), one place a line, fields quoted
// the usual way ("a, b", "say ""hi"""). The first line is a header, and skipped, when its four fields are
// zona, regione, provincia, citta (or città), ignoring ASCII case and surrounding spaces; any other first
// line is a place. Blank lines are skipped.
#pragma once

#include "data/place_row.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace norvanta::mkdb {

// A CSV file that cannot be used. what() is one sentence in Italian naming the file and, when the fault
// lies in one line, that line: "places.csv:12: la riga ha 3 campi invece di 4."
class CsvError : public std::runtime_error {
public:
    // line is 0 when the fault is not in one line (the file cannot be read, too many places).
    CsvError(const std::string& file, int64_t line, const std::string& cause);
    int64_t Line() const { return mLine; }

private:
    int64_t mLine;
};

// Every place of the file in order, each field a non-null text. Throws CsvError for a line with other
// than four fields, invalid UTF-8, an unterminated quote, or a name longer than data::kMaxNameBytes.
std::vector<data::PlaceRow> ReadPlacesCsv(const std::filesystem::path& file);

// The same, from text already in memory; fileName is used only in messages.
std::vector<data::PlaceRow> ParsePlacesCsv(std::string_view text, const std::string& fileName);

}  // namespace norvanta::mkdb
