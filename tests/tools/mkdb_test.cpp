// norvanta-mkdb: the CSV reader's table of accepted and refused files, and the real binary's exit codes,
// messages and files, ending with a round trip through the program's own loader.
#include "data/place_source_rules.h"
#include "platform/storage/place_file.h"
#include "support/temp_folder.h"
#include "tests/support/sqlite_fixture.h"
#include "tools/mkdb/places_csv.h"
#include "tools/mkdb/places_db_writer.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace {

using norvanta::data::PlaceRow;
using norvanta::support::TempFolder;

TEST(PlacesCsv, ReadsTheseFiles) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<PlaceRow> rows;
    };
    const PlaceRow nordAb{"Nord", "Alpina", "Ab", "a"};
    const Case cases[] = {
        {"plain line without final newline", "Nord,Alpina,Ab,a", {nordAb}},
        {"header skipped", "zona,regione,provincia,citta\nNord,Alpina,Ab,a\n", {nordAb}},
        {"header in any case, with città and spaces",
         " Zona , REGIONE,Provincia,CITTÀ\r\nNord,Alpina,Ab,a\r\n",
         {nordAb}},
        {"header only on the first line",
         "Nord,Alpina,Ab,a\nzona,regione,provincia,citta\n",
         {nordAb, {"zona", "regione", "provincia", "citta"}}},
        {"header-like line with other names is a place",
         "zone,region,province,city\n",
         {{"zone", "region", "province", "city"}}},
        {"quoted comma, quote and newline",
         "\"Nord, alto\",\"Al \"\"pina\"\"\",\"Ab\nc\",\" a \"\n",
         {{"Nord, alto", "Al \"pina\"", "Ab\nc", " a "}}},
        {"spaces around unquoted fields trimmed", "Nord , Alpina,Ab ,a\n", {nordAb}},
        {"empty fields are empty texts", ",,,\n", {{"", "", "", ""}}},
        {"blank lines and byte order mark", "\xEF\xBB\xBF\nNord,Alpina,Ab,a\n\n\n", {nordAb}},
        {"empty file", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(norvanta::mkdb::ParsePlacesCsv(c.text, "luoghi.csv"), c.rows);
    }
}

TEST(PlacesCsv, RefusesAMalformedLineNamingIt) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"three fields", "a,b,c,d\n\na,b,c\n", "luoghi.csv:3: la riga ha 3 campi invece di 4."},
        {"five fields after a quoted newline", "a,\"b\nb\",c,d\na,b,c,d,e\n",
         "luoghi.csv:3: la riga ha 5 campi invece di 4."},
        {"one field", "a,b,c,d\nabcd", "luoghi.csv:2: la riga ha 1 campo invece di 4."},
        {"short header", "zona,regione,provincia\n", "luoghi.csv:1: la riga ha 3 campi invece di 4."},
        {"invalid UTF-8", "a,b,c,d\na,b,\xC3(,d\n", "luoghi.csv:2: la riga non è UTF-8 valido."},
        {"NUL byte", std::string("a,b,c,d\na,b,c\0,d\n", 17), "luoghi.csv:2: la riga contiene un carattere NUL."},
        {"quote inside a field", "a,b,c,d\na,b\"x,c,d\n", "luoghi.csv:2: virgolette fuori posto."},
        {"text after a closing quote", "a,\"b\"x,c,d\n", "luoghi.csv:1: virgolette fuori posto."},
        {"unterminated quote reported where it opens", "a,b,c,d\na,\"b,c,d\ne,f,g,h\n",
         "luoghi.csv:2: virgolette non chiuse."},
        {"a name longer than the program reads", "a,b,c,d\na,b,c," + std::string(1'000'001, 'x') + "\n",
         "luoghi.csv:2: la riga ha un nome di 1000001 byte, più dei 1000000 che il programma legge."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            norvanta::mkdb::ParsePlacesCsv(c.text, "luoghi.csv");
            ADD_FAILURE() << "accepted";
        } catch (const norvanta::mkdb::CsvError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// --- the real binary ---------------------------------------------------------------------------------

struct Run {
    int exitCode;
    std::string output;  // standard output and standard error together
};

// Runs norvanta-mkdb with arguments, in folder when one is given.
Run RunMkdb(const std::string& arguments, const std::filesystem::path& folder = {}) {
    const std::string command =
        (folder.empty() ? "" : "cd '" + folder.string() + "' && ") + NORVANTA_MKDB + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::string output;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// The rows the program would read from a database.
std::vector<PlaceRow> RowsOf(const std::string& database, std::string_view query = "qryPrgmTutte") {
    norvanta::data::RowCollector rows;
    norvanta::storage::ReadPlaceRows(database, query, rows);
    return rows.TakeRows();
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> FilesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

TEST(MkdbTool, UsageErrorsExitWithTwo) {
    for (const char* arguments : {"", "only-one.csv", "a.csv b.mdb c", "--frce a.csv b.mdb", "--dump", "--dump a b",
                                  "--dump --force a.mdb", "--query"}) {
        SCOPED_TRACE(arguments);
        const auto run = RunMkdb(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find("uso: norvanta-mkdb [--force] [--query NOME] LUOGHI Norvanta.mdb\n"
                                  "     norvanta-mkdb --dump [--query NOME] Norvanta.mdb\n"),
                  std::string::npos)
            << run.output;
    }
    const auto help = RunMkdb("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--force"), std::string::npos);
}

TEST(MkdbTool, DataErrorsExitWithOneAndWriteNothing) {
    TempFolder folder;
    WriteFile(folder / "luoghi.csv", "zona,regione,provincia,citta\nNord,Alpina,Ab,a\nNord,Alpina\n");
    struct Case {
        std::string arguments;
        std::string message;
    };
    const Case cases[] = {
        {"luoghi.csv Norvanta.mdb", "norvanta-mkdb: luoghi.csv:3: la riga ha 2 campi invece di 4.\n"},
        {"manca.csv Norvanta.mdb", "norvanta-mkdb: manca.csv: il file non esiste.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const auto run = RunMkdb(c.arguments, folder.Path());
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.output, c.message);
        EXPECT_EQ(FilesIn(folder.Path()), std::set<std::string>{"luoghi.csv"});
    }
}

TEST(MkdbTool, KeepsAnExistingFileUnlessForced) {
    TempFolder folder;
    const auto csv = folder / "luoghi.csv";
    const auto mdb = folder / "Norvanta.mdb";
    WriteFile(csv, "Nord,Alpina,Ab,a\n");
    WriteFile(mdb, "old");

    const auto kept = RunMkdb(csv.string() + " " + mdb.string());
    EXPECT_EQ(kept.exitCode, 1);
    EXPECT_EQ(kept.output, "norvanta-mkdb: " + mdb.string() + ": il file esiste già; per sostituirlo usa --force.\n");
    EXPECT_EQ(ReadFile(mdb), "old");

    const auto forced = RunMkdb("--force " + csv.string() + " " + mdb.string());
    EXPECT_EQ(forced.exitCode, 0) << forced.output;
    EXPECT_EQ(forced.output, "");
    EXPECT_NE(ReadFile(mdb), "old");
    EXPECT_EQ(FilesIn(folder.Path()), (std::set<std::string>{"luoghi.csv", "Norvanta.mdb"}));
}

TEST(MkdbTool, MissingTargetFolderIsAnError) {
    TempFolder folder;
    WriteFile(folder / "luoghi.csv", "Nord,Alpina,Ab,a\n");
    const auto target = folder / "manca" / "Norvanta.mdb";
    const auto run = RunMkdb((folder / "luoghi.csv").string() + " " + target.string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.output.starts_with("norvanta-mkdb: " + target.string() +
                                       ": non si può creare un file nella cartella " + (folder / "manca").string() +
                                       " ("))
        << run.output;
}

// The tool writes what the program reads, under the same rules: any number of places, names up to the longest the
// program takes, however many bytes they make together.
TEST(MkdbTool, WritesWhatTheProgramReads) {
    TempFolder folder;
    const std::string longest(norvanta::data::kMaxNameBytes, 'x');
    std::string csv;
    for (int i = 0; i < 20000; ++i) csv += "z,r,p," + (i % 1000 == 0 ? longest : "c" + std::to_string(i)) + "\n";
    WriteFile(folder / "luoghi.csv", csv);
    const auto mdb = (folder / "Norvanta.mdb").string();
    const auto run = RunMkdb((folder / "luoghi.csv").string() + " " + mdb);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const norvanta::data::Places places = norvanta::storage::ReadPlaces(mdb, "qryPrgmTutte");
    ASSERT_EQ(places.RowCount(), 20000);
    EXPECT_EQ(places.Name(19000, norvanta::data::Level::City), longest);
    EXPECT_EQ(places.Name(19999, norvanta::data::Level::City), "c19999");
}

// What the CSV holds is what the program loads: fields, order, and texts that need quoting.
TEST(MkdbTool, RoundTripThroughTheLoader) {
    TempFolder folder;
    WriteFile(folder / "luoghi.csv",
              "Zona,Regione,Provincia,Città\n"
              "Sud,Isole,\"Sant'Elmo, alta\",Forlì\n"
              "Nord,Alpina,Ab,\"z \"\"q\"\"\"\n");
    const auto mdb = (folder / "Norvanta.mdb").string();
    const auto run = RunMkdb((folder / "luoghi.csv").string() + " " + mdb);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_EQ(RowsOf(mdb), (std::vector<PlaceRow>{{"Sud", "Isole", "Sant'Elmo, alta", "Forlì"},
                                                  {"Nord", "Alpina", "Ab", "z \"q\""}}));
}

// --dump prints what the program reads, as the CSV the tool reads back: a database made from that CSV holds the
// same places in the same order, however their names need quoting, and NULL comes out empty.
TEST(MkdbTool, DumpPrintsThePlacesAsTheCsvItReads) {
    TempFolder folder;
    const auto first = (folder / "Norvanta.mdb").string();
    norvanta::test::MakeDatabase(first,
                                 "CREATE VIEW qryPrgmTutte AS SELECT 1, 'Sud', ' Isole', 'a,b', 'Forlì'"
                                 " UNION ALL SELECT 2, 'Nord', NULL, 'z \"q\"', 'riga' || char(10) || 'due'"
                                 " UNION ALL SELECT 3, 'zona', 'regione', 'provincia', 'citta';");
    const auto dumped = RunMkdb("--dump " + first);
    ASSERT_EQ(dumped.exitCode, 0) << dumped.output;
    EXPECT_EQ(dumped.output,
              "zona,regione,provincia,citta\n"
              "Sud,\" Isole\",\"a,b\",Forlì\n"
              "Nord,,\"z \"\"q\"\"\",\"riga\ndue\"\n"
              "zona,regione,provincia,citta\n");

    WriteFile(folder / "dump.csv", dumped.output);
    const auto again = (folder / "again.mdb").string();
    ASSERT_EQ(RunMkdb((folder / "dump.csv").string() + " " + again).exitCode, 0);
    EXPECT_EQ(RunMkdb("--dump " + again).output, dumped.output);
}

// A database as the input: its query's rows, NULL kept, written as our own file; --query names another query.
TEST(MkdbTool, MakesOurFileFromAnotherDatabase) {
    TempFolder folder;
    const auto source = (folder / "altro.db").string();
    norvanta::test::MakeDatabase(source,
                                 "CREATE VIEW qryPrgmTutte AS SELECT 1, 'Nord', NULL, 'Ab', 'a';"
                                 "CREATE VIEW luoghi AS SELECT 1, 'Sud', 'Isole', 'Mare', 'b';");
    const auto target = (folder / "Norvanta.mdb").string();
    ASSERT_EQ(RunMkdb(source + " " + target).exitCode, 0);
    EXPECT_EQ(RowsOf(target), (std::vector<PlaceRow>{{"Nord", std::nullopt, "Ab", "a"}}));
    ASSERT_EQ(RunMkdb("--force --query luoghi " + source + " " + target).exitCode, 0);
    EXPECT_EQ(RowsOf(target), (std::vector<PlaceRow>{{"Sud", "Isole", "Mare", "b"}}));

    const auto missing = RunMkdb("--force --query manca " + source + " " + target);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.output, "norvanta-mkdb: " + source + ": la query \"manca\" non esiste.\n");
    WriteFile(folder / "luoghi.csv", "Nord,Alpina,Ab,a\n");
    EXPECT_EQ(RunMkdb("--query luoghi " + (folder / "luoghi.csv").string() + " " + target).exitCode, 2);
}

std::filesystem::path AccessFixture(const std::string& name) {
    return std::filesystem::path(NORVANTA_ACCESS_FIXTURES) / name;
}

std::vector<std::string> SortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Genuine Access files: --dump prints what their qryPrgmTutte gives, and the tool turns them into our own file.
TEST(MkdbTool, DumpsAndConvertsGenuineAccessFiles) {
    const auto placesB = AccessFixture("placesB_V2000.mdb");
    const auto places2007 = AccessFixture("places_V2007.accdb");
    const auto empty = AccessFixture("empty_V2000.mdb");
    const auto truncated = AccessFixture("broken_truncated_V2000.mdb");
    for (const auto& file : {placesB, places2007, empty, truncated})
        if (!std::filesystem::exists(file)) GTEST_SKIP() << "the Access test file " << file.string() << " is not there";

    const std::string placesBCsv =
        "zona,regione,provincia,citta\n"
        ",Valle d'Aosta/Vallée d'Aoste,Aosta,Courmayeur\n"
        "Nord-Ovest,Piemonte,Asti,Asti\n"
        "Nord-Est,Emilia-Romagna,Bologna,Imola\n"
        "Nord-Ovest,Piemonte,Cuneo,Alba\n"
        "Nord-Est,Emilia-Romagna,Ferrara,Comacchio\n"
        "Nord-Est,Emilia-Romagna,Forlì-Cesena,Forlì\n"
        "Nord-Ovest,Piemonte,Novara,Novara\n"
        "Centro,Umbria,Perugia,Città di Castello\n"
        "Nord-Est,Emilia-Romagna,Reggio nell'Emilia,Reggio nell'Emilia\n"
        "Nord-Est,Emilia-Romagna,Rimini,\n"
        "Centro,Umbria,Terni,Orvieto\n"
        "Nord-Ovest,Piemonte,Torino,Ivrea\n";
    const auto dumpedB = RunMkdb("--dump " + placesB.string());
    EXPECT_EQ(dumpedB.exitCode, 0);
    EXPECT_EQ(dumpedB.output, placesBCsv);

    // The ACE file's query orders by its column 3 alone: its rows compare as a multiset.
    const auto dumped2007 = RunMkdb("--dump " + places2007.string());
    EXPECT_EQ(dumped2007.exitCode, 0);
    std::string expected2007 = "zona,regione,provincia,citta\n";
    for (int i = 0; i < 4; ++i) expected2007 += "Centro,Umbria,bazz,bazz\nNord-Est,Emilia-Romagna,buzz,buzz\n";
    for (int i = 0; i < 3; ++i) expected2007 += "Nord-Ovest,Valle d'Aosta/Vallée d'Aoste,foo,foo\n";
    EXPECT_EQ(SortedLines(dumped2007.output), SortedLines(expected2007));

    EXPECT_EQ(RunMkdb("--dump " + empty.string()).output, "zona,regione,provincia,citta\n");
    const auto broken = RunMkdb("--dump " + truncated.string());
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_TRUE(broken.output.starts_with("norvanta-mkdb: " + truncated.string() + ": il file Access è danneggiato"))
        << broken.output;

    TempFolder folder;
    const auto ours = (folder / "Norvanta.mdb").string();
    ASSERT_EQ(RunMkdb(placesB.string() + " " + ours).exitCode, 0);
    EXPECT_EQ(RunMkdb("--dump " + ours).output, placesBCsv);
    EXPECT_EQ(RowsOf(ours)[9][3], std::nullopt);  // Rimini's city stays NULL
}

// The writer on its own: NULL fields stay NULL and column 0 is the row's number.
TEST(PlacesDbWriter, WritesNullsAndNumbersRowsFromOne) {
    TempFolder folder;
    const auto mdb = (folder / "Norvanta.mdb").string();
    norvanta::mkdb::WritePlacesDb(
        {{"Nord", std::nullopt, "Ab", "a"}, {std::nullopt, std::nullopt, std::nullopt, std::nullopt}}, mdb, false);
    EXPECT_EQ(RowsOf(mdb), (std::vector<PlaceRow>{{"Nord", std::nullopt, "Ab", "a"},
                                                  {std::nullopt, std::nullopt, std::nullopt, std::nullopt}}));
    // Column 0, which the program never reads, numbers the rows.
    norvanta::test::MakeDatabase(mdb, "CREATE VIEW ids AS SELECT 0, id, id, id, id FROM qryPrgmTutte;");
    EXPECT_EQ(RowsOf(mdb, "ids"), (std::vector<PlaceRow>{{"1", "1", "1", "1"}, {"2", "2", "2", "2"}}));
}

}  // namespace
