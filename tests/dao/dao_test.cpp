// The database adapter through real SQLite files: the messages of every failure a user can meet, the
// conversion of column values to text, and that a load leaves the file exactly as it was.
#include "platform/dao/dao.h"
#include "tests/dao/sqlite_fixture.h"
#include "tests/dao/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <unistd.h>

namespace {

using norvanta::test::MakeDatabase;
using norvanta::test::TempFolder;

// Reads the whole file as raw bytes; binary mode keeps line endings as they are, so the
// damaged-file test writes back exactly what it read.
std::string ReadBytes(const std::filesystem::path& File) {
    std::ifstream in(File, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream truncates the file, writes, and closes at the end of the statement, so the
// bytes are on disk before the next line opens the file.
void WriteBytes(const std::filesystem::path& File, const std::string& Bytes) {
    std::ofstream(File, std::ios::binary) << Bytes;
}

// Opens Norvanta.mdb in Folder and its query, the way the loader does, and returns the error message.
std::string LoadError(const TempFolder& Folder) {
    // Walks every row, not just the first, because some faults appear only while reading a later
    // row, as in the third-row case.
    try {
        auto db = dao::DBEngine::OpenDatabase((Folder / "Norvanta.mdb").string(), true);
        auto rows = db->OpenRecordset("qryPrgmTutte");
        while (!rows->Eof()) rows->MoveNext();
    } catch (const dao::DaoError& e) {
        return e.what();
    }
    // The marker that the limits test compares against for a file that is read without error.
    return "(no error)";
}

// Runs in Folder as the current directory, as the program does, and restores the old one afterwards.
class InFolder {
public:
    // The old directory is saved before the change, so the destructor can put it back.
    explicit InFolder(const std::filesystem::path& Folder) : mOld(std::filesystem::current_path()) {
        std::filesystem::current_path(Folder);
    }
    // Runs when the test body leaves, even through FAIL(), so later tests do not start in a
    // deleted temporary folder.
    ~InFolder() { std::filesystem::current_path(mOld); }

private:
    std::filesystem::path mOld;
};

// The name is relative, so it is resolved against the folder set by InFolder, and the expected
// message is built from that same current path.
TEST(DaoOpen, MissingFileNamesTheCurrentFolderAndCreatesNothing) {
    TempFolder folder;
    InFolder here(folder.Path());
    try {
        dao::DBEngine::OpenDatabase("Norvanta.mdb", true);
        FAIL() << "opened a missing file";
    } catch (const dao::DaoError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Norvanta.mdb: il file non esiste nella cartella " + std::filesystem::current_path().string() + ".");
    }
    // An empty folder shows the failed open left no new database file behind.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(DaoOpen, EachFaultOfTheFileHasItsMessage) {
    // Each case prepares Norvanta.mdb in a fresh folder; the message names the path as it was given.
    struct Case {
        const char* name;
        // The lambdas below capture nothing, so each one converts to this plain function pointer.
        void (*prepare)(const TempFolder&);
        std::string cause;
    };
    const Case cases[] = {
        {"folder in place of the file", [](const TempFolder& f) { std::filesystem::create_directory(f / "Norvanta.mdb"); },
         "è una cartella, non un file."},
        {"text file", [](const TempFolder& f) { WriteBytes(f / "Norvanta.mdb", std::string(2048, 'x')); },
         "non è un database valido."},
        {"empty file", [](const TempFolder& f) { WriteBytes(f / "Norvanta.mdb", ""); }, "il file è vuoto."},
        {"no such view",
         [](const TempFolder& f) { MakeDatabase(f / "Norvanta.mdb", "CREATE VIEW other AS SELECT 1, 2, 3, 4, 5;"); },
         "la query \"qryPrgmTutte\" non esiste."},
        {"four columns",
         [](const TempFolder& f) { MakeDatabase(f / "Norvanta.mdb", "CREATE VIEW qryPrgmTutte AS SELECT 1, 2, 3, 4;"); },
         "la query \"qryPrgmTutte\" ha meno di 5 colonne."},
        {"view over a dropped table",
         [](const TempFolder& f) {
             // The schema keeps the view after its table is dropped, so opening succeeds and the
             // failure comes only when rows are read.
             MakeDatabase(f / "Norvanta.mdb", "CREATE TABLE gone (a, b, c, d, e);"
                                              "CREATE VIEW qryPrgmTutte AS SELECT * FROM gone; DROP TABLE gone;");
         },
         "errore di lettura (no such table: main.gone)."},
        {"failure on the third row",
         [](const TempFolder& f) {
             // Only the row where i is 3 evaluates the abs that overflows, so the first rows read
             // and the error comes in the middle of the walk.
             MakeDatabase(f / "Norvanta.mdb",
                          norvanta::test::GeneratedPlacesSql(5, "'z', 'r', 'p', CASE WHEN i = 3 THEN abs(-9223372036854775807 - 1) END"));
         },
         "errore di lettura (integer overflow)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder per case keeps one case's file from affecting the next.
        TempFolder folder;
        c.prepare(folder);
        // Each message is the path as it was given, then ": ", then the cause.
        EXPECT_EQ(LoadError(folder), (folder / "Norvanta.mdb").string() + ": " + c.cause);
    }
}

TEST(DaoOpen, DamagedDatabaseIsReportedAsDamaged) {
    TempFolder folder;
    const auto file = folder / "Norvanta.mdb";
    // Enough rows that the file reaches well past its first 4096 bytes.
    MakeDatabase(file, norvanta::test::GeneratedPlacesSql(3000, "'zona', 'regione', 'provincia', 'città ' || i"));
    // Overwrite every page after the schema page: the schema still reads, the rows do not.
    std::string bytes = ReadBytes(file);
    // Makes sure there are bytes beyond the kept first 4096 to overwrite; otherwise the test would
    // check an undamaged file.
    ASSERT_GT(bytes.size(), 8192u);
    std::fill(bytes.begin() + 4096, bytes.end(), '\x5a');
    WriteBytes(file, bytes);
    const std::string message = LoadError(folder);
    // Only the prefix is fixed; the text inside the parentheses comes from the engine.
    EXPECT_TRUE(message.starts_with(file.string() + ": il database è danneggiato (")) << message;
}

TEST(DaoRecordset, QueryNameIsQuotedAsAnIdentifier) {
    TempFolder folder;
    const auto file = folder / "Norvanta.mdb";
    // The doubled quote in the SQL gives the view a name containing one double quote.
    MakeDatabase(file, "CREATE VIEW \"we\"\"ird\" AS SELECT 0, 'z', 'r', 'p', 'c';");
    auto db = dao::DBEngine::OpenDatabase(file.string(), true);
    auto rows = db->OpenRecordset("we\"ird");
    ASSERT_FALSE(rows->Eof());
    EXPECT_EQ(rows->Fields(4).Value(), "c");
    try {
        // The whole string must be taken as a single name, so the lookup fails rather than running
        // the UNION.
        db->OpenRecordset("qryPrgmTutte\" UNION SELECT 1,2,3,4,5 --");
        FAIL() << "an injected name was read";
    } catch (const dao::DaoError& e) {
        EXPECT_EQ(std::string(e.what()), file.string() + ": la query \"qryPrgmTutte\" UNION SELECT 1,2,3,4,5 --\" non esiste.");
    }
}

TEST(DaoRecordset, ValuesAsText) {
    struct Case {
        const char* name;
        const char* sql;
        std::string text;
    };
    const Case cases[] = {
        {"text", "'Forlì'", "Forlì"},
        {"null is empty", "NULL", ""},
        {"integer", "-42", "-42"},
        {"real", "1.5", "1.5"},
        {"large real", "1e20", "1.0e+20"},
        {"blob bytes", "X'41FF00'", std::string("A\xFF\0", 3)},
        {"invalid UTF-8 text is not repaired here", "CAST(X'41C3' AS TEXT)", "A\xC3"},
        {"empty text", "''", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // The tested expression fills column 1, and the other literals bring the view to the five
        // columns a load needs.
        MakeDatabase(folder / "Norvanta.mdb", std::string("CREATE VIEW qryPrgmTutte AS SELECT 0, ") + c.sql + ", 2, 3, 4;");
        auto rows = dao::DBEngine::OpenDatabase((folder / "Norvanta.mdb").string(), true)->OpenRecordset("qryPrgmTutte");
        ASSERT_FALSE(rows->Eof());
        EXPECT_EQ(rows->Fields(1).Value(), c.text);
    }
}

// The bounds a file meets before it is refused, each just inside and just past: a value's length, the objects
// of the schema (here a chain of views nested in one another), and the bytes of their definitions.
// A view whose definition, as the schema keeps it (from CREATE to the end, no semicolon), is Bytes long.
std::string PaddedView(int Bytes) {
    // Worked example: head is 39 bytes and tail 10, so PaddedView(32768) pads with 32719 x's; the
    // closing semicolon is outside the count. Bytes must be at least 49.
    const std::string head = "CREATE VIEW qryPrgmTutte AS SELECT 0, '", tail = "', 2, 3, 4";
    return head + std::string(Bytes - head.size() - tail.size(), 'x') + tail + ";";
}

TEST(DaoLimits, AFileIsReadUpToEachBoundAndRefusedPastIt) {
    // Each view reads from the previous one, so the chain is nested, not just many separate
    // objects.
    const std::string chain = [] {
        std::string sql = "CREATE VIEW v1 AS SELECT 0, 1, 2, 3, 4;";
        // The loop stops before kMaxSchemaObjects: v1 through v99 plus qryPrgmTutte reach exactly
        // the 100 objects the message names, and the extra table makes 101.
        for (int i = 2; i < dao::kMaxSchemaObjects; ++i)
            sql += "CREATE VIEW v" + std::to_string(i) + " AS SELECT * FROM v" + std::to_string(i - 1) + ";";
        return sql;
    }();
    // The innermost end of the chain, which qryPrgmTutte reads from.
    const std::string last = "v" + std::to_string(dao::kMaxSchemaObjects - 1);
    struct Case {
        const char* name;
        std::string sql;
        std::string error;  // "(no error)" when the file is read
    };
    const Case cases[] = {
        {"longest value", "CREATE VIEW qryPrgmTutte AS SELECT 0, zeroblob(" + std::to_string(dao::kMaxValueBytes) + "), 2, 3, 4;",
         "(no error)"},
        {"value one byte longer",
         "CREATE VIEW qryPrgmTutte AS SELECT 0, zeroblob(" + std::to_string(dao::kMaxValueBytes + 1) + "), 2, 3, 4;",
         "la query produce un valore più lungo di 1000000 byte."},
        {"views nested up to the object limit", chain + "CREATE VIEW qryPrgmTutte AS SELECT * FROM " + last + ";", "(no error)"},
        {"one object more", chain + "CREATE VIEW qryPrgmTutte AS SELECT * FROM " + last + "; CREATE TABLE extra (a);",
         "il database ha 101 oggetti (tabelle, viste, indici, trigger), più dei 100 che il programma legge."},
        {"longest definitions", PaddedView(dao::kMaxSchemaBytes), "(no error)"},
        {"definitions one byte longer", PaddedView(dao::kMaxSchemaBytes + 1),
         "le definizioni di tabelle e viste del database occupano 32769 byte, più dei 32768 che il programma legge."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        MakeDatabase(folder / "Norvanta.mdb", c.sql);
        const std::string error = LoadError(folder);
        // Errors are prefixed with the file's path; the no-error marker is compared as it is.
        EXPECT_EQ(error, c.error == "(no error)" ? c.error : (folder / "Norvanta.mdb").string() + ": " + c.error);
    }
}

TEST(DaoRecordset, WalksRowsInTheViewsOrderThenStopsAtEof) {
    TempFolder folder;
    // Rows are inserted as b, a, c and the view sorts by k descending, so "cba" shows the view's
    // order is kept.
    MakeDatabase(folder / "Norvanta.mdb", "CREATE TABLE t (k, v); INSERT INTO t VALUES (2, 'b'), (1, 'a'), (3, 'c');"
                                          "CREATE VIEW qryPrgmTutte AS SELECT k, v, v, v, v FROM t ORDER BY k DESC;");
    auto rows = dao::DBEngine::OpenDatabase((folder / "Norvanta.mdb").string(), true)->OpenRecordset("qryPrgmTutte");
    std::string seen;
    for (; !rows->Eof(); rows->MoveNext()) seen += rows->Fields(2).Value();
    EXPECT_EQ(seen, "cba");
    // Past the end, both reading a field and moving on throw rather than returning stale values.
    EXPECT_THROW(rows->Fields(1), std::out_of_range);
    EXPECT_THROW(rows->MoveNext(), std::out_of_range);
}

TEST(DaoRecordset, EmptyQueryStartsAtEof) {
    TempFolder folder;
    // A query with no rows must report Eof before any MoveNext.
    MakeDatabase(folder / "Norvanta.mdb", norvanta::test::GeneratedPlacesSql(0, "'z', 'r', 'p', 'c'"));
    auto rows = dao::DBEngine::OpenDatabase((folder / "Norvanta.mdb").string(), true)->OpenRecordset("qryPrgmTutte");
    EXPECT_TRUE(rows->Eof());
}

TEST(DaoOpen, ReadingLeavesTheFileAndItsFolderUntouched) {
    TempFolder folder;
    const auto file = folder / "Norvanta.mdb";
    MakeDatabase(file, norvanta::test::GeneratedPlacesSql(100, "'z', 'r', 'p', 'c' || i"));
    const std::string before = ReadBytes(file);
    const auto time = std::filesystem::last_write_time(file);
    {
        auto db = dao::DBEngine::OpenDatabase(file.string(), true);
        auto rows = db->OpenRecordset("qryPrgmTutte");
        while (!rows->Eof()) rows->MoveNext();
    }
    EXPECT_EQ(ReadBytes(file), before);
    // An unchanged write time shows the file was not opened for writing.
    EXPECT_EQ(std::filesystem::last_write_time(file), time);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) names.insert(entry.path().filename());
    // Only the database remains in the folder: opening it leaves no other file behind.
    EXPECT_EQ(names, std::set<std::string>{"Norvanta.mdb"});
}

}  // namespace
