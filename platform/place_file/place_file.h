// Norvanta.mdb, the file the places come from, and the one way to read it: a file gives rows. The file is our own
// SQLite format or a genuine Access file (Jet 3, Jet 4 or ACE), told by its first bytes, never by its name; an
// Access file is read by a helper process (platform/access), never in this process.
#pragma once

#include "data/places.h"
#include "data/row_sink.h"
#include "platform/access/access_reader.h"

#include <filesystem>

#include <string>
#include <string_view>

namespace norvanta::place_file {

// The program reads the stored query kPlacesQuery of the file kPlacesFile in its current folder.
inline constexpr std::string_view kPlacesFile = "Norvanta.mdb";
inline constexpr std::string_view kPlacesQuery = "qryPrgmTutte";

// Hands sink the rows of the stored query `query` of `file`, in the query's order: columns 1 to 4, zone to city.
// What the sink throws ends the reading and comes out. Throws data::LoadError, with a message that names the file
// and the cause, for every failure: among them a file that is missing, not an ordinary file, empty, or neither of
// the two formats. accessReader is the helper that reads Access files; keptFolder, where its replies are kept from
// one reading to the next (platform/access/kept_reply.h), none when empty: with one, throws
// access::KeptReplyRefused as access::ReadPlaceRows does.
void ReadPlaceRows(const std::string& file, std::string_view query, data::RowSink& sink,
                   const std::filesystem::path& accessReader = access::DefaultHelperPath(),
                   const std::filesystem::path& keptFolder = {});

// The place model of those rows: built on a second thread as they are read (data::PlacesBuilderThread), or on the
// calling thread for a small file, or when the system cannot start a second thread. A kept reply that is no valid one
// is passed over: the file is read again. Throws as ReadPlaceRows does otherwise, and what building throws
// (std::bad_alloc).
data::Places ReadPlaces(const std::string& file, std::string_view query,
                        const std::filesystem::path& accessReader = access::DefaultHelperPath(),
                        const std::filesystem::path& keptFolder = {});

// Whether file begins as a database ReadPlaceRows reads; false for any other file, and for one that cannot be read.
bool IsPlacesDatabase(const std::string& file);

}  // namespace norvanta::place_file
