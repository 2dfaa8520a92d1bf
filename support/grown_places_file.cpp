#include "support/grown_places_file.h"

#include "support/jet4_bytes.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace norvanta::support {

namespace {

using jet4::Get;
using jet4::kPage;
using jet4::kRowCountOffset;
using jet4::Put;

// placesB_V2000.mdb's layout, as far as this needs it.
constexpr size_t kTableRowsOffset = 16;  // in a table definition: the table's row count
constexpr size_t kUsageMapPointer = 55;  // in a table definition: the page and row of its usage map
constexpr size_t kRowOffsetMask = 0x1FFF;
constexpr size_t kMapPageHeader = 4;        // a page of a usage map: its type, then its bitmap from here
constexpr uint32_t kCitiesDefinition = 25;  // Table2's definition page in placesB_V2000.mdb
constexpr size_t kQueryRows = 12;           // what qryPrgmTutte gives in the file as it is

// The provinces of placesB_V2000.mdb that qryPrgmTutte joins to a region and a zone, with their codes.
constexpr std::array<std::array<const char*, 2>, 12> kProvinces = {{{"Torino", "TO"},
                                                                    {"Cuneo", "CN"},
                                                                    {"Asti", "AT"},
                                                                    {"Novara", "NO"},
                                                                    {"Forl\xEC-Cesena", "FC"},
                                                                    {"Bologna", "BO"},
                                                                    {"Rimini", "RN"},
                                                                    {"Ferrara", "FE"},
                                                                    {"Reggio nell'Emilia", "RE"},
                                                                    {"Perugia", "PG"},
                                                                    {"Terni", "TR"},
                                                                    {"Aosta", "AO"}}};

// A row of three text columns, each stored as compressed Unicode (FF FE, then one byte a character: the texts are
// Latin-1 here): the column count, the values, the values' offsets from the last to the first with the end first,
// their count, the null mask.
std::string CityRow(const std::string& province, const std::string& city, const std::string& code) {
    std::string values;
    std::vector<uint32_t> offsets{2};
    for (const std::string* text : {&province, &city, &code}) {
        values += "\xFF\xFE" + *text;
        offsets.push_back(2 + static_cast<uint32_t>(values.size()));
    }
    std::string row(2, '\0');
    Put(row, 0, 3, 2);
    row += values;
    for (auto offset = offsets.rbegin(); offset != offsets.rend(); ++offset) {
        row += std::string(2, '\0');
        Put(row, row.size() - 2, *offset, 2);
    }
    row += std::string(2, '\0');
    Put(row, row.size() - 2, 3, 2);
    return row + '\x07';  // all three columns hold a value
}

// A data page of Table2 holding rows, laid from the page's end down.
std::string DataPage(const std::vector<std::string>& rows) {
    std::string page(kPage, '\0');
    page[0] = 0x01;
    page[1] = 0x01;
    Put(page, 4, kCitiesDefinition, 4);
    Put(page, kRowCountOffset, static_cast<uint32_t>(rows.size()), 2);
    size_t end = kPage;
    for (size_t r = 0; r < rows.size(); ++r) {
        end -= rows[r].size();
        page.replace(end, rows[r].size(), rows[r]);
        Put(page, kRowCountOffset + 2 + 2 * r, static_cast<uint32_t>(end), 2);
    }
    Put(page, 2, static_cast<uint32_t>(end - (kRowCountOffset + 2 + 2 * rows.size())), 2);  // free space
    return page;
}

// Whether a page of rows, with one more row of size bytes, still fits.
bool Fits(const std::vector<std::string>& rows, size_t size) {
    size_t used = kRowCountOffset + 2 + size + 2;
    for (const std::string& row : rows) used += row.size() + 2;
    return used <= kPage;
}

}  // namespace

void WriteGrownPlacesFile(const std::filesystem::path& source, const std::filesystem::path& target, int rows) {
    std::ifstream in(source, std::ios::binary);
    std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const size_t definition = kCitiesDefinition * kPage;
    if (file.size() % kPage != 0 || file.size() <= definition || file[definition] != 0x02)
        throw std::runtime_error(source.string() + " is not laid out as placesB_V2000.mdb");

    // The usage map: a row of a data page; the file's is of type 0, the first page it covers and one bit a page.
    const uint32_t pointer = Get(file, definition + kUsageMapPointer, 4);
    const size_t mapPage = (pointer >> 8) * kPage;
    const size_t mapRow = pointer & 0xFF;
    const size_t mapStart = mapPage + (Get(file, mapPage + kRowCountOffset + 2 + 2 * mapRow, 2) & kRowOffsetMask);
    const size_t mapEnd =
        mapPage + (mapRow == 0 ? kPage : Get(file, mapPage + kRowCountOffset + 2 * mapRow, 2) & kRowOffsetMask);
    if (file.at(mapStart) != 0 || mapEnd < mapStart + 5)
        throw std::runtime_error(source.string() + ": Table2's usage map is not of the kind expected");
    std::set<size_t> pages;
    const uint32_t firstPage = Get(file, mapStart + 1, 4);
    for (size_t bit = 0; bit < (mapEnd - mapStart - 5) * 8; ++bit)
        if (file[mapStart + 5 + bit / 8] & (1 << (bit % 8))) pages.insert(firstPage + bit);

    std::vector<std::string> pending;
    const auto flush = [&] {
        pages.insert(file.size() / kPage);
        file += DataPage(pending);
        pending.clear();
    };
    const size_t added = static_cast<size_t>(rows) - kQueryRows;
    for (size_t i = 0; i < added; ++i) {
        char city[32];
        std::snprintf(city, sizeof city, "Comune %06zu", i + 1);
        const auto& [province, code] = kProvinces[i % kProvinces.size()];
        const std::string row = CityRow(province, city, code);
        if (!Fits(pending, row.size())) flush();
        pending.push_back(row);
    }
    if (!pending.empty()) flush();

    // The usage map becomes one of type 1: the places of pages of maps, each a bitmap of the pages from its own
    // first one on, of which one is enough here.
    const size_t bitsPerMapPage = (kPage - kMapPageHeader) * 8;
    if (*pages.rbegin() >= bitsPerMapPage) throw std::runtime_error("too many places for one page of usage map");
    std::string map(kPage, '\0');
    map[0] = 0x05;
    map[1] = 0x01;
    for (const size_t page : pages) map[kMapPageHeader + page / 8] |= static_cast<char>(1 << (page % 8));
    const auto mapPageNumber = static_cast<uint32_t>(file.size() / kPage);
    file += map;
    file.replace(mapStart, mapEnd - mapStart, mapEnd - mapStart, '\0');
    file[mapStart] = 0x01;
    Put(file, mapStart + 1, mapPageNumber, 4);

    Put(file, definition + kTableRowsOffset, Get(file, definition + kTableRowsOffset, 4) + static_cast<uint32_t>(added),
        4);
    std::ofstream(target, std::ios::binary) << file;
}

}  // namespace norvanta::support
