// The loader on any bytes as Norvanta.mdb: the bytes go into a file, which is opened and read as the window does,
// and the four indexes are built. A refusal (dao::DaoError) is an expected outcome; any other exception, a crash
// or a sanitizer report is a fault. Whatever happens, the file must be left as it was and nothing created beside
// it, and every index must hold each row once, in ascending order of its keys.
#include "data/place_table.h"
#include "fuzz/check.h"
#include "fuzz/scratch_folder.h"
#include "platform/dao/dao.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using norvanta::PlaceTable;

// The key of a row in the index of level From: its names from that level to the city, joined by U+0000.
std::string Key(const PlaceTable& Places, int32_t Row, int16_t From) {
    std::string key = Places.Get(Row, From);
    for (int16_t f = From + 1; f <= norvanta::Citta; ++f) key += std::string(1, '\0') + Places.Get(Row, f);
    return key;
}

void CheckIndex(const norvanta::OrdHeap& Index, const PlaceTable& Places, int32_t RowCount, int16_t Level) {
    fuzz::Check(Index.Count() == RowCount, "an index does not hold one key per row");
    std::vector<bool> seen(static_cast<size_t>(RowCount) + 1);
    for (int32_t k = 1; k <= RowCount; ++k) {
        const int32_t row = Index.GetIndex(k);
        fuzz::Check(row >= 1 && row <= RowCount && !seen[row], "an index does not hold every row once");
        seen[row] = true;
        if (k > 1)
            fuzz::Check(Key(Places, Index.GetIndex(k - 1), Level) <= Key(Places, row, Level), "an index is out of order");
    }
}

std::string ReadBytes(const fs::path& File) {
    std::ifstream in(File, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const fs::path file = fuzz::ScratchFolder() / "Norvanta.mdb";
    const std::string bytes(reinterpret_cast<const char*>(Data), Size);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    try {
        auto database = dao::DBEngine::OpenDatabase(file.string(), true);
        auto rows = database->OpenRecordset("qryPrgmTutte");
        auto places = std::make_unique<PlaceTable>();
        const int32_t count = norvanta::ReadPlaces(*rows, *places);
        CheckIndex(norvanta::BuildIndexZona(*places, count), *places, count, norvanta::Zona);
        CheckIndex(norvanta::BuildIndexRegione(*places, count), *places, count, norvanta::Regione);
        CheckIndex(norvanta::BuildIndexProvincia(*places, count), *places, count, norvanta::Provincia);
        CheckIndex(norvanta::BuildIndexCitta(*places, count), *places, count, norvanta::Citta);
    } catch (const dao::DaoError&) {
        // a refusal, with its message: the expected end for most inputs
    }
    fuzz::Check(ReadBytes(file) == bytes, "the database file changed");
    const auto entries = std::distance(fs::directory_iterator(fuzz::ScratchFolder()), fs::directory_iterator());
    fuzz::Check(entries == 1, "a file was created beside the database");
    return 0;
}
