#include "tools/mkdb/places_csv_writer.h"

#include "tools/mkdb/csv_field.h"
#include "tools/mkdb/csv_header.h"
#include "tools/mkdb/progress.h"
#include "tools/mkdb/write_error.h"

#include <cerrno>
#include <cstring>

namespace norvanta::mkdb {

namespace {

// A stream fails where its system call did, and errno still tells why.
void Check(const std::ostream& out, const std::string& outName) {
    if (out) return;
    const std::string cause = errno != 0 ? std::string(" (") + std::strerror(errno) + ")" : std::string();
    throw WriteError(outName + ": i luoghi non si possono scrivere" + cause + ".");
}

}  // namespace

void WritePlacesCsv(const data::Places& places, std::ostream& out, const std::string& outName, Progress* progress) {
    errno = 0;
    const bool located = places.HasCoordinates();
    out << CsvHeaderLine(CsvLanguage::Italian, ',', located) << '\n';
    Check(out, outName);
    const int rows = places.RowCount();
    for (int row = 0; row < rows; ++row) {
        for (data::Level level : data::kLevels) {
            if (level != data::Level::Zone) out << ',';
            out << CsvField(places.Name(row, level));
        }
        if (located) {
            out << ',';
            if (const std::optional<data::Coordinates> where = places.Where(row))
                out << data::DegreesText(data::ToSteps(where->latitude)) << ','
                    << data::DegreesText(data::ToSteps(where->longitude));
            else
                out << ',';
        }
        out << '\n';
        Check(out, outName);
        if (progress) progress->Update(static_cast<std::uint64_t>(row) + 1, double(row + 1) / rows);
    }
    out.flush();
    Check(out, outName);
}

}  // namespace norvanta::mkdb
