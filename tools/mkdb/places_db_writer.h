// Writes places into a new Norvanta.mdb: a SQLite file with the table "places" (id INTEGER PRIMARY KEY,
// zone, region, province, city TEXT) and the view "qryPrgmTutte" (id, zone, region, province, city in row order),
// which is what the program reads. Once a place has coordinates, both gain latitude and longitude (REAL) after the
// names, and a place without has NULL for both; places without any keep the five columns, which the program reads
// as places without coordinates, and faster. The n-th row handed over gets id n, counting from 1.
//
// The rows go first into a hidden temporary file beside the target (".Norvanta.mdb.tmp-XXXXXX"), which is then
// renamed to the target, so that the target is either absent, the old file, or the complete new one. The writer
// holds a lock on its temporary file while it lives: a temporary file that nobody holds is one a writer killed
// before it could remove it, and the next writer for the same target removes it.
#pragma once

#include "data/place_row.h"
#include "data/row_sink.h"
#include "tools/mkdb/write_error.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace norvanta::mkdb {

class PlacesDbWriter final : public data::RowSink {
public:
    // Removes the temporary files killed writers left beside target, then starts the new database. Throws
    // WriteError when target exists and overwrite is false, or is no database (of Norvanta's or Access's: overwrite
    // replaces only a database, never a CSV file the arguments swapped, say), or when no file can be made in target's
    // folder.
    PlacesDbWriter(const std::filesystem::path& target, bool overwrite);
    // Without Finish, the temporary file is removed and the target stays as it was.
    ~PlacesDbWriter() override;

    // Writes the next row, NULL as NULL. Throws WriteError.
    void Add(const data::PlaceValues& values) override;

    // Moves the database into place. A file it replaces leaves it its permissions. Throws WriteError, and then
    // the target stays as it was; also when a target appeared meanwhile that it may not replace.
    void Finish();

    // The temporary files of killed writers removed when this one started, each as a path in target's folder.
    const std::vector<std::string>& LeftoversRemoved() const { return mLeftoversRemoved; }

private:
    class Database;
    class TempFile;

    std::filesystem::path mTarget;
    bool mOverwrite;
    std::vector<std::string> mLeftoversRemoved;
    std::unique_ptr<TempFile> mTemp;
    std::unique_ptr<Database> mDatabase;
    std::int64_t mRows = 0;
};

// Writes rows to target with a PlacesDbWriter; throws as it does. Any number of rows, for tests and benchmarks.
void WritePlacesDb(const std::vector<data::PlaceRow>& rows, const std::filesystem::path& target, bool overwrite);

}  // namespace norvanta::mkdb
