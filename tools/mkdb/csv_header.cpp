#include "tools/mkdb/csv_header.h"

#include "data/text.h"

#include <array>
#include <span>
#include <string_view>

namespace norvanta::mkdb {

namespace {

struct KnownColumn {
    CsvColumn column;
    std::string_view italian;
    std::string_view english;
};

// The columns in the order a header lists them: the four names, then, optionally, the two coordinates. Names are
// compared folded (data::Fold), so that "CITTÀ", "Città" and "citta" are one name.
constexpr std::array<KnownColumn, 6> kColumns{{
    {CsvColumn::Zone, "zona", "zone"},
    {CsvColumn::Region, "regione", "region"},
    {CsvColumn::Province, "provincia", "province"},
    {CsvColumn::City, "citta", "city"},
    {CsvColumn::Latitude, "latitudine", "latitude"},
    {CsvColumn::Longitude, "longitudine", "longitude"},
}};
constexpr std::size_t kNameColumns = 4;

}  // namespace

std::optional<std::vector<CsvColumn>> ReadCsvHeader(const std::vector<std::string>& fields) {
    if (fields.size() != kNameColumns && fields.size() != kColumns.size()) return std::nullopt;
    std::vector<CsvColumn> columns;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string name = data::Fold(fields[i]);
        if (name != kColumns[i].italian && name != kColumns[i].english) return std::nullopt;
        columns.push_back(kColumns[i].column);
    }
    return columns;
}

std::string CsvHeaderLine(CsvLanguage language, char separator, bool located) {
    std::string line;
    for (const KnownColumn& known : std::span(kColumns).first(located ? kColumns.size() : kNameColumns)) {
        if (!line.empty()) line += separator;
        line += language == CsvLanguage::Italian ? known.italian : known.english;
    }
    return line;
}

}  // namespace norvanta::mkdb
