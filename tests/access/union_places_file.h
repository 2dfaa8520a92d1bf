// A Jet 4 places file whose qryPrgmTutte is a union query, made from placesB_V2000.mdb at test time: the file's two
// stored queries qryPrgmTutte (the places' SELECT) and UnionQuery swap their definitions (the object id of their
// MSysQueries rows) and their kinds in the catalog (MSysObjects.Flags), so that qryPrgmTutte is a union and
// UnionQuery the places' SELECT; then the union's two part texts are replaced by the SQL given, in place.
#pragma once

#include "tests/access/fixtures.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace norvanta::test {

namespace union_places_file {

// Jet 4's layout, and placesB_V2000.mdb's, as far as this needs it.
constexpr size_t kPage = 4096;
constexpr size_t kRowCountOffset = 12;  // in a data page: its row count, then the rows' offsets
constexpr size_t kOwnerOffset = 4;      // in a data page: the page of its table's definition
constexpr size_t kRowFlags = 0xE000;    // in a row's offset: deleted, moved; the rest is the offset
constexpr uint32_t kCatalogDefinition = 2, kQueriesDefinition = 4;  // MSysObjects, MSysQueries
constexpr size_t kIdInRow = 2;      // in rows of both: the object's id, the first fixed column
constexpr size_t kFlagsInRow = 28;  // in a catalog row: Flags
constexpr uint32_t kPlacesId = 0x80000008, kUnionId = 0x8000000F;
constexpr uint32_t kUnionKind = 128;
// The union's part texts as the file holds them (UCS-2), which the new ones replace.
constexpr std::string_view kFirstPart =
    "Select Table1.col1, Table1.col2\r\nwhere Table1.col1 = \"foo\"\r\nUNION\r\n"
    "Select Table2.col1, Table2.col2\r\n";
constexpr std::string_view kSecondPart = "Select Table3.col1, Table3.col2\r\nwhere Table3.col3 > \"blah\"";

inline uint32_t Get(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 4; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

inline void Put(std::string& bytes, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline std::string Ucs2(std::string_view ascii) {
    std::string out;
    for (const char c : ascii) out += std::string{c, '\0'};
    return out;
}

// Calls change(rowStart) for every row of every data page of the table defined at page definition.
template <typename Change>
void ForEachRow(std::string& file, uint32_t definition, Change change) {
    for (size_t page = 0; page + kPage <= file.size(); page += kPage) {
        if (file[page] != 0x01 || Get(file, page + kOwnerOffset) != definition) continue;
        const size_t rows = static_cast<unsigned char>(file[page + kRowCountOffset]) |
                            static_cast<size_t>(static_cast<unsigned char>(file[page + kRowCountOffset + 1])) << 8;
        for (size_t r = 0; r < rows; ++r) {
            const size_t at = page + kRowCountOffset + 2 + 2 * r;
            const size_t entry = static_cast<unsigned char>(file[at]) |
                                 static_cast<size_t>(static_cast<unsigned char>(file[at + 1])) << 8;
            if (entry & kRowFlags) continue;  // a deleted row, or a pointer to one moved elsewhere
            change(page + (entry & ~kRowFlags));
        }
    }
}

}  // namespace union_places_file

// Writes the file to target. Throws std::runtime_error when source is not laid out as placesB_V2000.mdb, or when a
// part is longer than the text it replaces.
inline void WriteUnionPlacesFile(const std::filesystem::path& source, const std::filesystem::path& target,
                                 std::string_view firstPart, std::string_view secondPart) {
    using namespace union_places_file;
    std::string file = FileBytes(source);
    int swapped = 0;
    ForEachRow(file, kCatalogDefinition, [&](size_t row) {
        const uint32_t id = Get(file, row + kIdInRow);
        if (id == kPlacesId || id == kUnionId) {
            Put(file, row + kFlagsInRow, id == kPlacesId ? kUnionKind : 0);
            ++swapped;
        }
    });
    ForEachRow(file, kQueriesDefinition, [&](size_t row) {
        const uint32_t id = Get(file, row + kIdInRow);
        if (id == kPlacesId || id == kUnionId) Put(file, row + kIdInRow, id == kPlacesId ? kUnionId : kPlacesId);
    });
    if (swapped != 2) throw std::runtime_error(source.string() + " is not laid out as placesB_V2000.mdb");
    for (const auto& [old, replacement] : {std::pair{kFirstPart, firstPart}, std::pair{kSecondPart, secondPart}}) {
        const size_t at = file.find(Ucs2(old));
        if (at == std::string::npos) throw std::runtime_error(source.string() + " has no union part to replace");
        if (replacement.size() > old.size()) throw std::runtime_error("a union part longer than the one it replaces");
        std::string padded(replacement);
        padded.resize(old.size(), ' ');
        file.replace(at, 2 * old.size(), Ucs2(padded));
    }
    std::ofstream(target, std::ios::binary) << file;
}

}  // namespace norvanta::test
