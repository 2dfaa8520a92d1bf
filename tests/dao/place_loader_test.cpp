// The loader (ReadPlaces) through real SQLite files, and the four level indexes built from its table.
#include "data/place_table.h"
#include "platform/dao/dao.h"
#include "tests/dao/sqlite_fixture.h"
#include "tests/dao/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace {

using norvanta::PlaceTable;
using norvanta::test::GeneratedPlacesSql;
using norvanta::test::MakeDatabase;
using norvanta::test::TempFolder;

using Fields = std::array<std::string, 4>;

// The table ReadPlaces filled and the count it returned. Rows are numbered from 1 and fields from
// 1 to 4, which is how Row reads them.
struct Loaded {
    PlaceTable places;
    int32_t rowCount = 0;

    // Row does not stop at rowCount, so a test can check that a row past the last one read stays
    // empty, as Row(4) does after three rows.
    Fields Row(int32_t r) const { return {places.Get(r, 1), places.Get(r, 2), places.Get(r, 3), places.Get(r, 4)}; }
};

// Builds Norvanta.mdb from Sql in Folder and reads it as the window does.
Loaded Load(const TempFolder& Folder, const std::string& Sql) {
    const auto file = (Folder / "Norvanta.mdb").string();
    MakeDatabase(file, Sql);
    // Every test's SQL must create the view qryPrgmTutte, because it is the only source opened
    // here.
    auto rows = dao::DBEngine::OpenDatabase(file, true)->OpenRecordset("qryPrgmTutte");
    Loaded loaded;
    // ReadPlaces fills places and returns the number of rows it stored. Load lets its
    // dao::DaoError pass through to the caller.
    loaded.rowCount = norvanta::ReadPlaces(*rows, loaded.places);
    return loaded;
}

// Column zero is given NULL, a blob, text, a real and cast bytes. The table keeps only the next
// four columns, so row 1 matches whatever sat in column zero, and the sixth column, 'extra', is
// dropped.
TEST(ReadPlaces, ColumnZeroIsNeverReadWhateverItHolds) {
    const char* columnZero[] = {"NULL", "X'00FF'", "'any text'", "3.5", "CAST(X'FF' AS TEXT)"};
    for (const char* value : columnZero) {
        SCOPED_TRACE(value);
        // Each value gets a fresh folder. Load always writes the same file name, and a second
        // CREATE VIEW qryPrgmTutte on that file would fail.
        TempFolder folder;
        const auto loaded =
            Load(folder, std::string("CREATE VIEW qryPrgmTutte AS SELECT ") + value + ", 'Nord', 'Alpina', 'Ab', 'a', 'extra';");
        ASSERT_EQ(loaded.rowCount, 1);
        EXPECT_EQ(loaded.Row(1), (Fields{"Nord", "Alpina", "Ab", "a"}));
    }
}

// Row 1 shows the mapping. NULL gives an empty name, 7 and 2.25 give their decimal text, and bytes
// that make no valid text give U+FFFD in their place.
TEST(ReadPlaces, ValuesBecomeValidText) {
    TempFolder folder;
    const auto loaded = Load(folder, "CREATE VIEW qryPrgmTutte AS SELECT 0, CAST(X'41FF42' AS TEXT), NULL, 7, 2.25"
                                     " UNION ALL SELECT 1, CAST(X'410042' AS TEXT), X'00', X'C3A000', '';");
    ASSERT_EQ(loaded.rowCount, 2);
    EXPECT_EQ(loaded.Row(1), (Fields{"A\uFFFDB", "", "7", "2.25"}));
    // U+0000 would split the rows of a name in the indexes, whose keys join names with it.
    EXPECT_EQ(loaded.Row(2), (Fields{"A\uFFFDB", "\uFFFD", "\u00E0\uFFFD", ""}));
}

// The view sorts k in descending order. The table must therefore follow the view's row order
// rather than the values in column zero, and row 4, one past the end, keeps empty names.
TEST(ReadPlaces, KeepsTheViewsRowOrderAndLeavesTheRestEmpty) {
    TempFolder folder;
    const auto loaded = Load(folder, "CREATE TABLE t (k, z); INSERT INTO t VALUES (2, ' b '), (1, 'a'), (3, 'C');"
                                     "CREATE VIEW qryPrgmTutte AS SELECT k, z, z, z, z FROM t ORDER BY k DESC;");
    ASSERT_EQ(loaded.rowCount, 3);
    EXPECT_EQ(loaded.Row(1)[0], "C");
    EXPECT_EQ(loaded.Row(2)[0], " b ");  // stored exactly: no trimming, no change of case
    EXPECT_EQ(loaded.Row(3)[0], "a");
    EXPECT_EQ(loaded.Row(4), (Fields{"", "", "", ""}));
}

// A count of 0 makes a view with no rows. Each builder given 0 rows then returns an index whose
// Count is 0.
TEST(ReadPlaces, NoRowsGiveAnEmptyTableAndEmptyIndexes) {
    TempFolder folder;
    const auto loaded = Load(folder, GeneratedPlacesSql(0, "'z', 'r', 'p', 'c'"));
    EXPECT_EQ(loaded.rowCount, 0);
    EXPECT_EQ(loaded.Row(1), (Fields{"", "", "", ""}));
    EXPECT_EQ(norvanta::BuildIndexZona(loaded.places, 0).Count(), 0);
    EXPECT_EQ(norvanta::BuildIndexCitta(loaded.places, 0).Count(), 0);
}

// kMaxPlaces rows, 9000 as the literals show, are all accepted. The first and last rows prove that
// none is dropped or shifted at the limit.
TEST(ReadPlaces, ExactlyTheLimitFillsTheTable) {
    TempFolder folder;
    const auto loaded = Load(folder, GeneratedPlacesSql(norvanta::kMaxPlaces, "'z' || i, 'r' || i, 'p' || i, 'c' || i"));
    EXPECT_EQ(loaded.rowCount, 9000);
    EXPECT_EQ(loaded.Row(1), (Fields{"z1", "r1", "p1", "c1"}));
    EXPECT_EQ(loaded.Row(9000), (Fields{"z9000", "r9000", "p9000", "c9000"}));
}

// This test does not use Load because it needs the file path. The expected message begins with
// that path.
TEST(ReadPlaces, OneRowOverTheLimitIsRefusedNamingFileAndLimit) {
    TempFolder folder;
    const auto file = (folder / "Norvanta.mdb").string();
    MakeDatabase(file, GeneratedPlacesSql(norvanta::kMaxPlaces + 1, "'z', 'r', 'p', 'c'"));
    auto rows = dao::DBEngine::OpenDatabase(file, true)->OpenRecordset("qryPrgmTutte");
    PlaceTable places;
    try {
        norvanta::ReadPlaces(*rows, places);
        // This line is reached only if ReadPlaces returns instead of throwing.
        FAIL() << "9001 rows were read";
    } catch (const dao::DaoError& e) {
        EXPECT_EQ(std::string(e.what()),
                  file + ": la query \"qryPrgmTutte\" ha più di 9000 righe, il massimo che il programma legge.");
    }
}

// 4097 rows are far below the row limit, so only the size of the names can refuse them. 4096 rows
// times 4 KiB is exactly 16 MiB and passes, so the check refuses only what exceeds the limit.
TEST(ReadPlaces, NamesOfMoreThanSixteenMegabytesInAllAreRefused) {
    // Rows of four names of 1 KiB each: 4096 rows make 16 MiB exactly. Returns the rows read, or the message.
    const auto load = [](int Rows) -> std::string {
        // The hex of a 512-byte zero blob has 1024 digits, so each name is exactly 1024 bytes.
        const std::string kiB = "substr(hex(zeroblob(512)), 1, 1024)";
        TempFolder folder;
        const auto file = (folder / "Norvanta.mdb").string();
        MakeDatabase(file, GeneratedPlacesSql(Rows, kiB + ", " + kiB + ", " + kiB + ", " + kiB));
        auto source = dao::DBEngine::OpenDatabase(file, true)->OpenRecordset("qryPrgmTutte");
        PlaceTable places;
        try {
            return std::to_string(norvanta::ReadPlaces(*source, places)) + " rows";
        } catch (const dao::DaoError& e) {
            // The path differs for each temporary folder, so it is cut off and only the rest of
            // the message is compared.
            return std::string(e.what()).substr(file.size());
        }
    };
    EXPECT_EQ(load(4096), "4096 rows");
    EXPECT_EQ(load(4097), ": la query \"qryPrgmTutte\" ha nomi che occupano più di 16 MB, il massimo che il programma legge.");
}

// The names of a row from Level down to the city, which is what the level's index orders by.
std::vector<std::string> NamesFrom(const PlaceTable& Places, int32_t Row, int16_t Level) {
    std::vector<std::string> names;
    // Fields run from Level to field 4. Comparing these vectors lexicographically therefore gives
    // the order that the level's index must follow.
    for (int16_t f = Level; f <= 4; ++f) names.push_back(Places.Get(Row, f));
    return names;
}

using Builder = norvanta::OrdHeap (*)(const PlaceTable&, int32_t);
// Each level is paired with its builder. The level is also the first field that NamesFrom reads
// for the order check below.
const std::pair<int16_t, Builder> kBuilders[] = {{norvanta::Zona, norvanta::BuildIndexZona},
                                                 {norvanta::Regione, norvanta::BuildIndexRegione},
                                                 {norvanta::Provincia, norvanta::BuildIndexProvincia},
                                                 {norvanta::Citta, norvanta::BuildIndexCitta}};

// The rows are given with Abc first. The expected walk puts both Ab rows, sorted by city, before
// Abc/m, even though the city z sorts after m.
TEST(BuildIndex, AProvinceThatPrefixesAnotherKeepsItsRowsTogether) {
    PlaceTable places;
    const Fields rows[] = {{"Nord", "Alpina", "Abc", "m"}, {"Nord", "Alpina", "Ab", "z"}, {"Nord", "Alpina", "Ab", "a"}};
    for (int32_t r = 1; r <= 3; ++r)
        for (int16_t f = 1; f <= 4; ++f) places.Set(r, f, rows[r - 1][f - 1]);
    const auto index = norvanta::BuildIndexProvincia(places, 3);
    std::vector<std::string> walk;
    // GetIndex(k) gives the row at 1-based position k of the index.
    for (int32_t k = 1; k <= 3; ++k) walk.push_back(places.Get(index.GetIndex(k), 3) + "/" + places.Get(index.GetIndex(k), 4));
    EXPECT_EQ(walk, (std::vector<std::string>{"Ab/a", "Ab/z", "Abc/m"}));
}

// Against an obvious oracle: on rows drawn from names that prefix one another, each level's index walks
// every row once, in ascending order of the names from its level down to the city.
TEST(BuildIndex, EachLevelWalksAllRowsInOrderOfItsNames) {
    // The pool holds an empty name, names that prefix one another, case variants, a space and an
    // accented letter. Drawn 2000 times, these make ties and prefix cases common on every level.
    const std::string names[] = {"", "A", "Ab", "Abc", "B", "a", "À", "Ab c"};
    // A fixed seed makes any failure repeatable.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<size_t> pick(0, std::size(names) - 1);
    PlaceTable places;
    const int32_t count = 500;
    for (int32_t r = 1; r <= count; ++r)
        for (int16_t f = 1; f <= 4; ++f) places.Set(r, f, names[pick(random)]);

    for (const auto& [level, build] : kBuilders) {
        SCOPED_TRACE("level " + std::to_string(level));
        const auto index = build(places, count);
        ASSERT_EQ(index.Count(), count);
        std::vector<int32_t> seen;
        for (int32_t k = 1; k <= count; ++k) {
            seen.push_back(index.GetIndex(k));
            if (k > 1) {
                // std::string compares bytes as unsigned char. Equal names may therefore come in
                // any order, and the two-byte À sorts after every ASCII letter.
                ASSERT_LE(NamesFrom(places, index.GetIndex(k - 1), level), NamesFrom(places, index.GetIndex(k), level))
                    << "at position " << k;
            }
        }
        // Sorting the rows that were seen and comparing them with 1 to count shows that each row
        // appears exactly once.
        std::sort(seen.begin(), seen.end());
        std::vector<int32_t> all(count);
        std::iota(all.begin(), all.end(), 1);
        EXPECT_EQ(seen, all);
    }
}

}  // namespace
