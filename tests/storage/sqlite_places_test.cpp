// Reading our own format through real SQLite files: the messages of every failure a user can meet, the values
// as text, the bounds, and that a read leaves the file exactly as it was.
#include "platform/storage/sqlite_places.h"
#include "data/load_error.h"
#include "data/place_source_rules.h"
#include "platform/place_file/place_file.h"
#include "support/temp_folder.h"
#include "support/threads_that_cannot_start.h"
#include "tests/support/sqlite_fixture.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace {

using norvanta::data::PlaceRow;
using norvanta::support::TempFolder;
using norvanta::test::GeneratedPlacesSql;
using norvanta::test::MakeDatabase;

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::vector<PlaceRow> Read(const std::filesystem::path& file, std::string_view query = "qryPrgmTutte") {
    norvanta::data::RowCollector rows;
    norvanta::place_file::ReadPlaceRows(file.string(), query, rows);
    return rows.TakeRows();
}

// Counts the rows handed over.
class CountedRows final : public norvanta::data::RowSink {
public:
    void Add(const norvanta::data::PlaceValues&) override { ++count; }
    std::size_t count = 0;
};

// Reads Norvanta.mdb in folder and returns the error message.
std::string LoadError(const TempFolder& folder) {
    try {
        Read(folder / "Norvanta.mdb");
    } catch (const norvanta::data::LoadError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(SqliteOpen, MissingFileNamesTheCurrentFolderAndCreatesNothing) {
    TempFolder folder;
    const norvanta::support::InFolder here(folder.Path());
    try {
        Read("Norvanta.mdb");
        FAIL() << "opened a missing file";
    } catch (const norvanta::data::LoadError& e) {
        EXPECT_EQ(std::string(e.what()), "Norvanta.mdb: il file non esiste nella cartella " +
                                             std::filesystem::current_path().string() +
                                             "; controlla il nome e la cartella.");
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(SqliteOpen, EachFaultOfTheFileHasItsMessage) {
    // Each case prepares Norvanta.mdb in a fresh folder; the message names the path as it was given.
    struct Case {
        const char* name;
        void (*prepare)(const TempFolder&);
        std::string cause;
    };
    const Case cases[] = {
        {"folder in place of the file",
         [](const TempFolder& f) { std::filesystem::create_directory(f / "Norvanta.mdb"); },
         "è una cartella, non un file; indica il database che contiene."},
        {"bytes of neither format",
         [](const TempFolder& f) { WriteBytes(f / "Norvanta.mdb", std::string(2048, '\0')); },
         "non è né un database di Norvanta né un database Access; indica un database fatto con norvanta-mkdb o un file "
         "Access."},
        {"empty file", [](const TempFolder& f) { WriteBytes(f / "Norvanta.mdb", ""); },
         "il file è vuoto; rifai il database con norvanta-mkdb."},
        {"no such view",
         [](const TempFolder& f) { MakeDatabase(f / "Norvanta.mdb", "CREATE VIEW other AS SELECT 1, 2, 3, 4, 5;"); },
         "la query \"qryPrgmTutte\" non esiste."},
        {"four columns",
         [](const TempFolder& f) {
             MakeDatabase(f / "Norvanta.mdb", "CREATE VIEW qryPrgmTutte AS SELECT 1, 2, 3, 4;");
         },
         "la query \"qryPrgmTutte\" ha meno di 5 colonne; dopo la prima vuole zona, regione, provincia e città."},
        {"view over a dropped table",
         [](const TempFolder& f) {
             MakeDatabase(f / "Norvanta.mdb",
                          "CREATE TABLE gone (a, b, c, d, e);"
                          "CREATE VIEW qryPrgmTutte AS SELECT * FROM gone; DROP TABLE gone;");
         },
         "errore di lettura (no such table: main.gone)."},
        {"failure on the third row",
         [](const TempFolder& f) {
             MakeDatabase(
                 f / "Norvanta.mdb",
                 GeneratedPlacesSql(5, "'z', 'r', 'p', CASE WHEN i = 3 THEN abs(-9223372036854775807 - 1) END"));
         },
         "errore di lettura (integer overflow)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        c.prepare(folder);
        EXPECT_EQ(LoadError(folder), (folder / "Norvanta.mdb").string() + ": " + c.cause);
    }
}

// A file that is not a database but that a person may take for one, a CSV file or a spreadsheet's, is named as
// what it is, with the command that makes a database of its places, beside it; the names as they were given.
TEST(SqliteOpen, ACsvFileOrASpreadsheetIsToldHowToBecomeADatabase) {
    struct Case {
        const char* name;
        std::string file;
        std::string bytes;
        std::string cause;
    };
    const std::string csv = "zona,regione,provincia,citta\nNord,Alpina,Ab,a\n";
    const std::string fromCsv = "è un file di testo, non un database: se è un CSV di luoghi, fanne un database con ";
    const std::string fromSpreadsheet =
        "è un file compresso (zip), come un foglio di calcolo .xlsx o .ods, non un database: salvalo come CSV UTF-8 "
        "dal foglio di calcolo e fanne un database con ";
    const Case cases[] = {
        {"a CSV file", "luoghi.csv", csv, fromCsv + "norvanta-mkdb luoghi.csv luoghi.mdb, poi apri luoghi.mdb."},
        {"a CSV file in a folder, its name with spaces", "dati/I miei luoghi.csv", csv,
         fromCsv +
             "norvanta-mkdb 'dati/I miei luoghi.csv' 'dati/I miei luoghi.mdb', poi apri 'dati/I miei luoghi.mdb'."},
        {"a CSV file named as a database", "Norvanta.mdb", csv,
         fromCsv + "norvanta-mkdb Norvanta.mdb Norvanta-luoghi.mdb, poi apri Norvanta-luoghi.mdb."},
        {"a Windows-1252 CSV file", "luoghi.csv", "zona;regione;provincia;citt\xE0\r\n",
         fromCsv + "norvanta-mkdb luoghi.csv luoghi.mdb, poi apri luoghi.mdb."},
        {"an .xlsx file", "luoghi.xlsx", std::string("PK\x03\x04\x14\0\x06\0", 8) + "[Content_Types].xml",
         fromSpreadsheet + "norvanta-mkdb luoghi.csv luoghi.mdb, poi apri luoghi.mdb."},
        {"an .xls file named l'elenco", "l'elenco.xls", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(504, '\0'),
         "è un documento di Office nel formato binario, come un foglio .xls, non un database: salvalo come CSV UTF-8 "
         "dal foglio di calcolo e fanne un database con norvanta-mkdb 'l'\\''elenco.csv' 'l'\\''elenco.mdb', poi "
         "apri 'l'\\''elenco.mdb'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const norvanta::support::InFolder here(folder.Path());
        std::filesystem::create_directory("dati");
        WriteBytes(c.file, c.bytes);
        try {
            Read(c.file);
            ADD_FAILURE() << "read as a database";
        } catch (const norvanta::data::LoadError& e) {
            EXPECT_EQ(std::string(e.what()), c.file + ": " + c.cause);
        }
    }
}

TEST(SqliteOpen, DamagedDatabaseIsReportedAsDamaged) {
    TempFolder folder;
    const auto file = folder / "Norvanta.mdb";
    MakeDatabase(file, GeneratedPlacesSql(3000, "'zona', 'regione', 'provincia', 'città ' || i"));
    // Overwrite every page after the schema page: the schema still reads, the rows do not.
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 8192u);
    std::fill(bytes.begin() + 4096, bytes.end(), '\x5a');
    WriteBytes(file, bytes);
    const std::string message = LoadError(folder);
    EXPECT_TRUE(message.starts_with(file.string() + ": il database è danneggiato (")) << message;
}

TEST(SqliteRead, QueryNameIsQuotedAsAnIdentifier) {
    TempFolder folder;
    const auto file = folder / "Norvanta.mdb";
    MakeDatabase(file, "CREATE VIEW \"we\"\"ird\" AS SELECT 0, 'z', 'r', 'p', 'c';");
    EXPECT_EQ(Read(file, "we\"ird"), (std::vector<PlaceRow>{{"z", "r", "p", "c"}}));
    try {
        Read(file, "qryPrgmTutte\" UNION SELECT 1,2,3,4,5 --");
        FAIL() << "an injected name was read";
    } catch (const norvanta::data::LoadError& e) {
        EXPECT_EQ(std::string(e.what()),
                  file.string() + ": la query \"qryPrgmTutte\" UNION SELECT 1,2,3,4,5 --\" non esiste.");
    }
}

TEST(SqliteRead, ValuesAsText) {
    struct Case {
        const char* name;
        const char* sql;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"text", "'Forlì'", "Forlì"},
        {"null", "NULL", std::nullopt},
        {"integer", "-42", "-42"},
        {"real", "1.5", "1.5"},
        {"large real", "1e20", "1.0e+20"},
        {"blob bytes", "X'41FF00'", std::string("A\xFF\0", 3)},
        {"invalid UTF-8 text is not repaired here", "CAST(X'41C3' AS TEXT)", "A\xC3"},
        {"empty text", "''", ""},
        {"empty blob", "X''", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        MakeDatabase(folder / "Norvanta.mdb",
                     std::string("CREATE VIEW qryPrgmTutte AS SELECT 0, ") + c.sql + ", 2, 3, 4;");
        EXPECT_EQ(Read(folder / "Norvanta.mdb"), (std::vector<PlaceRow>{{c.text, "2", "3", "4"}}));
    }
}

// SQLite may keep a file's texts as UTF-16: they still come back as UTF-8, and blobs still as their bytes.
TEST(SqliteRead, ValuesOfAUtf16Database) {
    TempFolder folder;
    MakeDatabase(folder / "Norvanta.mdb",
                 "PRAGMA encoding = 'UTF-16le'; CREATE VIEW qryPrgmTutte AS SELECT 0, 'Forlì', NULL, X'41FF00', 7;");
    EXPECT_EQ(Read(folder / "Norvanta.mdb"),
              (std::vector<PlaceRow>{{"Forlì", std::nullopt, std::string("A\xFF\0", 3), "7"}}));
}

TEST(SqliteRead, ColumnZeroIsNeverReadWhateverItHolds) {
    for (const char* value : {"NULL", "X'00FF'", "'any text'", "3.5", "CAST(X'FF' AS TEXT)"}) {
        SCOPED_TRACE(value);
        TempFolder folder;
        MakeDatabase(folder / "Norvanta.mdb", std::string("CREATE VIEW qryPrgmTutte AS SELECT ") + value +
                                                  ", 'Nord', 'Alpina', 'Ab', 'a', 'extra';");
        EXPECT_EQ(Read(folder / "Norvanta.mdb"), (std::vector<PlaceRow>{{"Nord", "Alpina", "Ab", "a"}}));
    }
}

// Columns 5 and 6, where the view has them, are the places' coordinates: numbers, or texts that are degrees, or NULL
// for both; a file of five columns, as norvanta-mkdb wrote them before, gives places without.
TEST(SqliteRead, ColumnsFiveAndSixAreWhereThePlaceIs) {
    struct Case {
        const char* name;
        const char* values;
        std::optional<norvanta::data::Coordinates> where;
        std::string refusal;
    };
    const Case cases[] = {
        {"reals", "45.46, 9.19", norvanta::data::Coordinates{45.46, 9.19}, {}},
        {"integers", "-90, 180", norvanta::data::Coordinates{-90, 180}, {}},
        {"texts", "'45.5', '-7'", norvanta::data::Coordinates{45.5, -7}, {}},
        {"none", "NULL, NULL", std::nullopt, {}},
        {"one alone", "45.5, NULL", std::nullopt,
         "coordinate che non sono una latitudine tra -90 e 90 e una longitudine tra -180 e 180"},
        {"off the earth", "91, 0", std::nullopt,
         "coordinate che non sono una latitudine tra -90 e 90 e una longitudine tra -180 e 180"},
        {"reals off the earth", "-45.5, 180.5", std::nullopt,
         "coordinate che non sono una latitudine tra -90 e 90 e una longitudine tra -180 e 180"},
        {"an infinite real", "9e999, 9.5", std::nullopt,
         "coordinate che non sono una latitudine tra -90 e 90 e una longitudine tra -180 e 180"},
        {"no number", "'nord', 9", std::nullopt, "una coordinata che non è un numero (\"nord\")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        MakeDatabase(folder / "Norvanta.mdb",
                     std::string("CREATE VIEW qryPrgmTutte AS SELECT 0, 'N', 'A', 'B', 'a', ") + c.values + ";");
        if (!c.refusal.empty()) {
            EXPECT_EQ(LoadError(folder), (folder / "Norvanta.mdb").string() +
                                             ": la query \"qryPrgmTutte\" dà al luogo 1 " + c.refusal + ".");
            continue;
        }
        PlaceRow expected{"N", "A", "B", "a"};
        expected.where = c.where;
        EXPECT_EQ(Read(folder / "Norvanta.mdb"), std::vector<PlaceRow>{expected});
    }
}

// Bounds grow with the file: a genuine file is read whole however many places it holds, whatever its names take and
// however its view sorts them (here 84 MB of names, which SQLite sorts in memory).
TEST(SqliteRead, AGenuineFileIsReadWholeWhateverItsSize) {
    const std::string name700 = "substr(hex(zeroblob(350)), 1, 696) || printf('%04d', i)";
    struct Case {
        const char* name;
        std::string sql;
        std::size_t rows;
    };
    const Case cases[] = {
        {"20,000 places", GeneratedPlacesSql(20000, "'z', 'r', 'p', 'c' || i"), 20000},
        {"30,000 places of 2,800 bytes, sorted by the view",
         "CREATE TABLE t (i, a, b, c, d);"
         "INSERT INTO t WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000)"
         " SELECT i, " +
             name700 + ", " + name700 + ", " + name700 + ", " + name700 +
             " FROM n;"
             "CREATE VIEW qryPrgmTutte AS SELECT i, a, b, c, d FROM t ORDER BY d DESC;",
         30000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        MakeDatabase(folder / "Norvanta.mdb", c.sql);
        CountedRows rows;
        norvanta::place_file::ReadPlaceRows((folder / "Norvanta.mdb").string(), "qryPrgmTutte", rows);
        EXPECT_EQ(rows.count, c.rows);
    }
}

// A file large enough that its places are built on a second thread as it is read: where the system cannot start that
// thread (under a bound on memory), they are built on this one, every row in its place.
TEST(SqliteRead, ALargeFileIsBuiltOnOneThreadWhenASecondCannotStart) {
    TempFolder folder;
    const std::filesystem::path file = folder / "Norvanta.mdb";
    MakeDatabase(file, GeneratedPlacesSql(200000, "'z', 'r', 'p', 'c' || i"));
    ASSERT_GE(std::filesystem::file_size(file), 1U << 20);  // a file this large is built beside its reading
    const norvanta::support::ThreadsThatCannotStart noThreads;
    const norvanta::data::Places places = norvanta::place_file::ReadPlaces(file.string(), "qryPrgmTutte");
    ASSERT_EQ(places.RowCount(), 200000);
    EXPECT_EQ(places.Name(0, norvanta::data::Level::City), "c1");
    EXPECT_EQ(places.Name(199999, norvanta::data::Level::City), "c200000");
}

// A small file whose view spells out far more than the file holds is refused once its rows pass the rules, and the
// row that passes them is never handed over.
TEST(SqliteRead, AFileWhoseRowsOutweighItIsRefused) {
    TempFolder folder;
    const std::string kiB = "substr(hex(zeroblob(512)), 1, 1024)";
    MakeDatabase(folder / "Norvanta.mdb", GeneratedPlacesSql(8000, kiB + ", " + kiB + ", " + kiB + ", " + kiB));
    const auto bytes = std::filesystem::file_size(folder / "Norvanta.mdb");
    CountedRows rows;
    try {
        norvanta::place_file::ReadPlaceRows((folder / "Norvanta.mdb").string(), "qryPrgmTutte", rows);
        FAIL() << "read";
    } catch (const norvanta::data::LoadError& e) {
        EXPECT_EQ(std::string(e.what()), (folder / "Norvanta.mdb").string() +
                                             ": la query \"qryPrgmTutte\" dà luoghi per più di 17 MB, più di quanto "
                                             "un file di " +
                                             std::to_string(bytes >> 10) +
                                             " KB possa contenerne: il file è forse danneggiato.");
    }
    EXPECT_EQ(rows.count, norvanta::data::SourceRules::MaxWeight(bytes) / (norvanta::data::kRowWeight + 4 * 1024));
}

// The bounds a file meets before it is refused, each just inside and just past: a value's length, the objects
// of the schema (here a chain of views nested in one another), and the bytes of their definitions.
// A view whose definition, as the schema keeps it (from CREATE to the end, no semicolon), is bytes long.
std::string PaddedView(int bytes) {
    const std::string head = "CREATE VIEW qryPrgmTutte AS SELECT 0, '", tail = "', 2, 3, 4";
    return head + std::string(bytes - head.size() - tail.size(), 'x') + tail + ";";
}

TEST(SqliteLimits, AFileIsReadUpToEachBoundAndRefusedPastIt) {
    const std::string chain = [] {
        std::string sql = "CREATE VIEW v1 AS SELECT 0, 1, 2, 3, 4;";
        for (int i = 2; i < norvanta::storage::kMaxSchemaObjects; ++i)
            sql += "CREATE VIEW v" + std::to_string(i) + " AS SELECT * FROM v" + std::to_string(i - 1) + ";";
        return sql;
    }();
    const std::string last = "v" + std::to_string(norvanta::storage::kMaxSchemaObjects - 1);
    struct Case {
        const char* name;
        std::string sql;
        std::string error;  // "(no error)" when the file is read
    };
    const Case cases[] = {
        {"longest value",
         "CREATE VIEW qryPrgmTutte AS SELECT 0, zeroblob(" + std::to_string(norvanta::data::kMaxNameBytes) +
             "), 2, 3, 4;",
         "(no error)"},
        {"value one byte longer",
         "CREATE VIEW qryPrgmTutte AS SELECT 0, zeroblob(" + std::to_string(norvanta::data::kMaxNameBytes + 1) +
             "), 2, 3, 4;",
         "la query produce un valore più lungo di 1000000 byte."},
        {"views nested up to the object limit", chain + "CREATE VIEW qryPrgmTutte AS SELECT * FROM " + last + ";",
         "(no error)"},
        {"one object more", chain + "CREATE VIEW qryPrgmTutte AS SELECT * FROM " + last + "; CREATE TABLE extra (a);",
         "il database ha 101 oggetti (tabelle, viste, indici, trigger), più dei 100 che il programma legge."},
        {"longest definitions", PaddedView(norvanta::storage::kMaxSchemaBytes), "(no error)"},
        {"definitions one byte longer", PaddedView(norvanta::storage::kMaxSchemaBytes + 1),
         "le definizioni di tabelle e viste del database occupano 32769 byte, più dei 32768 che il programma legge."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        MakeDatabase(folder / "Norvanta.mdb", c.sql);
        const std::string error = LoadError(folder);
        EXPECT_EQ(error, c.error == "(no error)" ? c.error : (folder / "Norvanta.mdb").string() + ": " + c.error);
    }
}

TEST(SqliteRead, KeepsTheViewsRowOrder) {
    TempFolder folder;
    MakeDatabase(folder / "Norvanta.mdb",
                 "CREATE TABLE t (k, v); INSERT INTO t VALUES (2, 'b'), (1, 'a'), (3, 'c');"
                 "CREATE VIEW qryPrgmTutte AS SELECT k, v, v, v, v FROM t ORDER BY k DESC;");
    const std::vector<PlaceRow> rows = Read(folder / "Norvanta.mdb");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], "c");
    EXPECT_EQ(rows[1][0], "b");
    EXPECT_EQ(rows[2][0], "a");
}

TEST(SqliteRead, EmptyQueryGivesNoRows) {
    TempFolder folder;
    MakeDatabase(folder / "Norvanta.mdb", GeneratedPlacesSql(0, "'z', 'r', 'p', 'c'"));
    EXPECT_TRUE(Read(folder / "Norvanta.mdb").empty());
}

TEST(SqliteOpen, ReadingLeavesTheFileAndItsFolderUntouched) {
    TempFolder folder;
    const auto file = folder / "Norvanta.mdb";
    MakeDatabase(file, GeneratedPlacesSql(100, "'z', 'r', 'p', 'c' || i"));
    const std::string before = ReadBytes(file);
    const auto time = std::filesystem::last_write_time(file);
    EXPECT_EQ(Read(file).size(), 100u);
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(std::filesystem::last_write_time(file), time);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) names.insert(entry.path().filename());
    EXPECT_EQ(names, std::set<std::string>{"Norvanta.mdb"});
}

// SQLite opens no path of 512 bytes or more: a database deeper than that is read all the same, its last rows from
// its -wal too, and nothing is made beside it.
TEST(SqliteOpen, ADatabaseAtAPathOfOver512BytesIsRead) {
    namespace fs = std::filesystem;
    TempFolder folder;
    fs::path deep = folder.Path();
    for (char letter : {'a', 'b', 'c'}) deep /= std::string(200, letter);
    fs::create_directories(deep);
    const std::string places = GeneratedPlacesSql(50, "'z', 'r', 'p', 'c' || i");
    MakeDatabase(folder / "plain.mdb", places);
    fs::rename(folder / "plain.mdb", deep / "Norvanta.mdb");
    MakeDatabase(folder / "wal.mdb", "PRAGMA journal_mode = WAL;" + places);
    norvanta::test::RunAndCrash(folder / "wal.mdb",
                                "PRAGMA wal_autocheckpoint = 0; INSERT INTO t SELECT i + 50 FROM t;");
    for (const std::string suffix : {"", "-wal", "-shm"})
        fs::rename(folder / ("wal.mdb" + suffix), deep / ("Luoghi.mdb" + suffix));
    ASSERT_GE((deep / "Norvanta.mdb").string().size(), 512u);

    EXPECT_EQ(Read(deep / "Norvanta.mdb").size(), 50u);
    EXPECT_EQ(Read(deep / "Luoghi.mdb").size(), 100u);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(deep)) names.insert(entry.path().filename());
    EXPECT_EQ(names, (std::set<std::string>{"Luoghi.mdb", "Luoghi.mdb-shm", "Luoghi.mdb-wal", "Norvanta.mdb"}));
}

}  // namespace
