// Writes places into a new Norvanta.mdb: a SQLite file with the table "places" (id INTEGER PRIMARY KEY,
// zone, region, province, city TEXT) and the view "qryPrgmTutte" (id, zone, region, province, city in
// row order), which is what the program reads. Row n of Rows gets id n, counting from 1.
#pragma once

#include "tools/mkdb/place_row.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace mkdb {

// The file could not be written. what() is one sentence in Italian naming the file and the cause.
class WriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes Rows to Target. The rows go first into a temporary file in Target's folder, which is then renamed
// to Target, so Target is either absent, the old file, or the complete new one. An existing Target is kept
// (WriteError) unless Overwrite. Any number of rows is written, even more than the program reads, so
// that a test can build such a file; the CSV reader is what keeps to the limit.
void WritePlacesDb(const std::vector<PlaceRow>& Rows, const std::filesystem::path& Target, bool Overwrite);

}  // namespace mkdb
