// The loader on any bytes as Norvanta.mdb: the bytes go into a file, which is read as the program reads it (an
// Access file through the reader's helper of this build) and made into the place model. A refusal
// (norvanta::data::LoadError) is an expected outcome; any other exception, a crash or a sanitizer report is a fault.
// Whatever happens, the file must be left as it was and nothing created beside it, and every level's index must hold
// each row once, in ascending order of its names.
#include "data/load_error.h"
#include "data/places.h"
#include "fuzz/check.h"
#include "fuzz/scratch_folder.h"
#include "platform/place_file/place_file.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using norvanta::data::Level;
using norvanta::data::Places;

// A row's names from a level down to the city: what the level's index orders by.
std::vector<std::string> NamesFrom(const Places& places, int row, Level from) {
    std::vector<std::string> names;
    for (std::size_t level = norvanta::data::Ordinal(from); level < 4; ++level)
        names.emplace_back(places.Name(row, norvanta::data::kLevels[level]));
    return names;
}

void CheckIndex(const Places& places, Level level) {
    const norvanta::data::LevelIndex& index = places.Index(level);
    norvanta::fuzz::Check(index.Size() == places.RowCount(), "an index does not hold one position per row");
    std::vector<bool> seen(static_cast<std::size_t>(places.RowCount()));
    for (int k = 0; k < index.Size(); ++k) {
        const int row = index.RowAt(k);
        norvanta::fuzz::Check(row >= 0 && row < places.RowCount() && !seen[row],
                              "an index does not hold every row once");
        seen[row] = true;
        if (k > 0)
            norvanta::fuzz::Check(NamesFrom(places, index.RowAt(k - 1), level) <= NamesFrom(places, row, level),
                                  "an index is out of order");
    }
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const fs::path file = norvanta::fuzz::ScratchFolder() / "Norvanta.mdb";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    try {
        const Places places = norvanta::place_file::ReadPlaces(file.string(), "qryPrgmTutte", NORVANTA_ACCESS_READER);
        for (Level level : norvanta::data::kLevels) CheckIndex(places, level);
    } catch (const norvanta::data::LoadError& refusal) {
        // a refusal, with its message: the expected end for most inputs; an Access file reaches the reader
        norvanta::fuzz::Check(std::string_view(refusal.what()).find("installato male") == std::string_view::npos,
                              "the Access reader's helper is missing");
    }
    norvanta::fuzz::Check(ReadBytes(file) == bytes, "the database file changed");
    const auto entries =
        std::distance(fs::directory_iterator(norvanta::fuzz::ScratchFolder()), fs::directory_iterator());
    norvanta::fuzz::Check(entries == 1, "a file was created beside the database");
    return 0;
}
