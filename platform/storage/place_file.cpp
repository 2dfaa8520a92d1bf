#include "platform/storage/place_file.h"

#include "platform/storage/sqlite_places.h"

#include <array>
#include <filesystem>
#include <fstream>

namespace storage {

namespace {

enum class Format { Sqlite, Access, Other };

// Told by the file's first bytes, never by its name.
Format FormatOf(std::string_view head) {
    if (head.starts_with(std::string_view("SQLite format 3\0", 16))) return Format::Sqlite;
    const std::string_view signature = head.size() >= 19 ? head.substr(4, 15) : std::string_view();
    if (signature == "Standard Jet DB" || signature == "Standard ACE DB") return Format::Access;
    return Format::Other;
}

std::string HeadOf(const std::string& file) {
    std::array<char, 20> head{};
    std::ifstream in(file, std::ios::binary);
    in.read(head.data(), head.size());
    return std::string(head.data(), static_cast<std::size_t>(in.gcount()));
}

}  // namespace

std::vector<norvanta::PlaceRow> ReadPlaceRows(const std::string& file, std::string_view query) {
    return ReadSqlitePlaceRows(file, query);
}

// Only an ordinary file is looked at: reading the head of a pipe would take it from whoever reads the pipe next.
bool IsPlacesDatabase(const std::string& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) && FormatOf(HeadOf(file)) != Format::Other;
}

}  // namespace storage
