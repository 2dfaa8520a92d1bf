#include "platform/storage/place_file.h"

#include "platform/storage/sqlite_places.h"

namespace storage {

std::vector<norvanta::PlaceRow> ReadPlaceRows(const std::string& file, std::string_view query) {
    return ReadSqlitePlaceRows(file, query);
}

}  // namespace storage
