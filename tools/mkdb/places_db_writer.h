// Writes places into a new Norvanta.mdb: a SQLite file with the table "places" (id INTEGER PRIMARY KEY,
// zone, region, province, city TEXT) and the view "qryPrgmTutte" (id, zone, region, province, city in
// row order), which is what the program reads. Row n of rows gets id n, counting from 1.
#pragma once

#include "data/place_row.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace norvanta::mkdb {

// The file could not be written. what() is one sentence in Italian naming the file and the cause.
class WriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes rows to target. The rows go first into a temporary file in target's folder, which is then renamed
// to target, so target is either absent, the old file, or the complete new one. An existing target is kept
// (WriteError) unless overwrite. Any number of rows is written, even more than the program reads, so
// that a test can build such a file; the CSV reader is what keeps to the limit.
void WritePlacesDb(const std::vector<data::PlaceRow>& rows, const std::filesystem::path& target, bool overwrite);

}  // namespace norvanta::mkdb
