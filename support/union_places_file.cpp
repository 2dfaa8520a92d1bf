#include "support/union_places_file.h"

#include "support/jet4_bytes.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace norvanta::support {

namespace {

using jet4::Get;
using jet4::kPage;
using jet4::kRowCountOffset;
using jet4::Put;

// placesB_V2000.mdb's layout, as far as this needs it.
constexpr size_t kOwnerOffset = 4;    // in a data page: the page of its table's definition
constexpr size_t kRowFlags = 0xE000;  // in a row's offset: deleted, moved; the rest is the offset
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

std::string Ucs2(std::string_view ascii) {
    std::string out;
    for (const char c : ascii) out += std::string{c, '\0'};
    return out;
}

// Calls change(rowStart) for every row of every data page of the table defined at page definition.
template <typename Change>
void ForEachRow(std::string& file, uint32_t definition, Change change) {
    for (size_t page = 0; page + kPage <= file.size(); page += kPage) {
        if (file[page] != 0x01 || Get(file, page + kOwnerOffset, 4) != definition) continue;
        const size_t rows = Get(file, page + kRowCountOffset, 2);
        for (size_t r = 0; r < rows; ++r) {
            const size_t entry = Get(file, page + kRowCountOffset + 2 + 2 * r, 2);
            if (entry & kRowFlags) continue;  // a deleted row, or a pointer to one moved elsewhere
            change(page + (entry & ~kRowFlags));
        }
    }
}

}  // namespace

void WriteUnionPlacesFile(const std::filesystem::path& source, const std::filesystem::path& target,
                          std::string_view firstPart, std::string_view secondPart) {
    std::ifstream in(source, std::ios::binary);
    std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    int swapped = 0;
    ForEachRow(file, kCatalogDefinition, [&](size_t row) {
        const uint32_t id = Get(file, row + kIdInRow, 4);
        if (id == kPlacesId || id == kUnionId) {
            Put(file, row + kFlagsInRow, id == kPlacesId ? kUnionKind : 0, 4);
            ++swapped;
        }
    });
    ForEachRow(file, kQueriesDefinition, [&](size_t row) {
        const uint32_t id = Get(file, row + kIdInRow, 4);
        if (id == kPlacesId || id == kUnionId) Put(file, row + kIdInRow, id == kPlacesId ? kUnionId : kPlacesId, 4);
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

}  // namespace norvanta::support
