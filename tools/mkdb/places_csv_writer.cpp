/*
 * Writes the header line, then each place as one line of comma-separated fields, to a stream. The
 * stream is checked after the header, after each place and after the final flush, so a failed
 * write stops at once with a WriteError.
 */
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
void Check(const std::ostream& out, const data::Message& outName) {
    if (out) return;
    if (errno == 0)
        throw WriteError(data::Message(NORVANTA_TEXT("mkdb", "%1: i luoghi non si possono scrivere."), outName));
    throw WriteError(data::Message(NORVANTA_TEXT("mkdb", "%1: i luoghi non si possono scrivere (%2)."), outName,
                                   std::strerror(errno)));
}

}  // namespace

void WritePlacesCsv(const data::Places& places, std::ostream& out, const data::Message& outName, Progress* progress) {
    // Cleared so that Check can tell a failure with a system cause from one where errno stayed 0.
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
            // Without coordinates both fields stay empty, and the line ends in two commas:
            // "zone,region,province,city,,".
            if (const std::optional<data::Coordinates> where = places.Where(row))
                out << data::DegreesText(data::ToSteps(where->latitude)) << ','
                    << data::DegreesText(data::ToSteps(where->longitude));
            else
                out << ',';
        }
        out << '\n';
        Check(out, outName);
        // The loop runs only when rows > 0, so the division is safe; with 200 rows, the 50th place
        // gives 0.25.
        if (progress) progress->Update(static_cast<std::uint64_t>(row) + 1, double(row + 1) / rows);
    }
    out.flush();
    // Text still held in the buffer fails only on flush, so this check can report, say, a full
    // disk.
    Check(out, outName);
}

}  // namespace norvanta::mkdb
