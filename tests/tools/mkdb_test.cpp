// norvanta-mkdb: the CSV reader's table of accepted and refused files, and the real binary's exit codes,
// messages and files, ending with a round trip through the program's own loader.
#include "data/place_source_rules.h"
#include "platform/place_file/place_file.h"
#include "support/child_process.h"
#include "support/desktop_language.h"
#include "support/temp_folder.h"
#include "tests/support/sqlite_fixture.h"
#include "tools/mkdb/places_csv.h"
#include "tools/mkdb/places_db_writer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

namespace {

using norvanta::data::PlaceRow;
using norvanta::support::TempFolder;

// The header every file that holds places begins with.
const std::string kHeader = "zona,regione,provincia,citta\n";

// The places of text, fed to the parser in pieces of pieceSize bytes (the whole text when 0), as a file is read.
std::vector<PlaceRow> Parse(std::string_view text, std::size_t pieceSize = 0,
                            norvanta::mkdb::CsvEncoding encoding = norvanta::mkdb::CsvEncoding::Utf8) {
    norvanta::data::RowCollector rows;
    norvanta::mkdb::PlacesCsvParser parser("luoghi.csv", rows, encoding);
    for (std::size_t at = 0; at < text.size(); at += pieceSize == 0 ? text.size() : pieceSize)
        parser.Feed(text.substr(at, pieceSize == 0 ? text.size() : pieceSize));
    parser.Finish();
    return rows.TakeRows();
}

const PlaceRow kNordAb{"Nord", "Alpina", "Ab", "a"};
const PlaceRow kSudIs{"Sud", "Isole", "Is", "b"};

// Each text is read alike whole and byte by byte, so that no line end, quote or mark split between two reads of
// the file changes what it gives.
TEST(PlacesCsv, ReadsTheseFiles) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<PlaceRow> rows;
    };
    const Case cases[] = {
        {"header and a line without final newline", kHeader + "Nord,Alpina,Ab,a", {kNordAb}},
        {"header in any case, with città and spaces",
         " Zona , REGIONE,Provincia,CITTÀ\r\nNord,Alpina,Ab,a\r\n",
         {kNordAb}},
        {"header in English", "zone,region,province,city\nNord,Alpina,Ab,a\n", {kNordAb}},
        {"header quoted", "\"Zone\",\"Region\",\"Province\",\"City\"\nNord,Alpina,Ab,a\n", {kNordAb}},
        {"header only on the first line",
         kHeader + "Nord,Alpina,Ab,a\nzona,regione,provincia,citta\n",
         {kNordAb, {"zona", "regione", "provincia", "citta"}}},
        {"semicolons, as the header separates its names",
         "ZONA;Regione;Provincia;Città\r\nNord;Alpina;\"Ab;c\";Colle, alta\r\n",
         {{"Nord", "Alpina", "Ab;c", "Colle, alta"}}},
        {"quoted comma, quote and newline",
         kHeader + "\"Nord, alto\",\"Al \"\"pina\"\"\",\"Ab\nc\",\" a \"\n",
         {{"Nord, alto", "Al \"pina\"", "Ab\nc", " a "}}},
        {"spaces around unquoted fields trimmed", kHeader + "Nord , Alpina,Ab ,a\n", {kNordAb}},
        {"empty fields are empty texts", kHeader + ",,,\n", {{"", "", "", ""}}},
        {"blank lines and byte order mark", "\xEF\xBB\xBF\n" + kHeader + "\nNord,Alpina,Ab,a\n\n\n", {kNordAb}},
        {"two byte order marks before the header",
         "\xEF\xBB\xBF\xEF\xBB\xBF" + kHeader + "Nord,Alpina,Ab,a\n",
         {kNordAb}},
        {"lines ending in CR alone",
         "zona,regione,provincia,citta\rNord,Alpina,Ab,a\rSud,Isole,Is,b",
         {kNordAb, kSudIs}},
        {"line ends of all three kinds", kHeader + "Nord,Alpina,Ab,a\r\n\rSud,Isole,Is,b\n\r\n", {kNordAb, kSudIs}},
        {"a header alone", kHeader, {}},
        {"empty file", "", {}},
        {"a byte order mark alone", "\xEF\xBB\xBF", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Parse(c.text), c.rows);
        EXPECT_EQ(Parse(c.text, 1), c.rows);
    }
}

// Reads text in pieces of the sizes given, and expects it refused with message each time.
void ExpectRefused(const std::string& text, const std::string& message,
                   norvanta::mkdb::CsvEncoding encoding = norvanta::mkdb::CsvEncoding::Utf8) {
    for (const std::size_t pieceSize : {std::size_t(0), std::size_t(text.size() < 1000 ? 1 : 4096)}) {
        try {
            Parse(text, pieceSize, encoding);
            ADD_FAILURE() << "accepted in pieces of " << pieceSize;
        } catch (const norvanta::mkdb::CsvError& e) {
            EXPECT_EQ(std::string(e.what()), message) << "in pieces of " << pieceSize;
        }
    }
}

TEST(PlacesCsv, RefusesAMalformedLineNamingIt) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    const std::string notAHeader =
        ": la prima riga non è l'intestazione delle colonne: scrivi in cima al file la riga "
        "zona,regione,provincia,citta (o zone,region,province,city).";
    const Case cases[] = {
        {"a place on the first line", "Nord,Alpina,Ab,a\n", "luoghi.csv:1" + notAHeader},
        {"a place after blank lines", "\n\r\nNord,Alpina,Ab,a\n", "luoghi.csv:3" + notAHeader},
        {"a header with a column more", "zona,regione,provincia,citta,abitanti\n", "luoghi.csv:1" + notAHeader},
        {"a short header", "zona,regione,provincia\n", "luoghi.csv:1" + notAHeader},
        {"a header with other names", "zona,regione,provincia,comune\n", "luoghi.csv:1" + notAHeader},
        {"a first line separated by semicolons is told with them", "Nord;Alpina;Ab;a\n",
         "luoghi.csv:1: la prima riga non è l'intestazione delle colonne: scrivi in cima al file la riga "
         "zona;regione;provincia;citta (o zone;region;province;city)."},
        {"commas after a header of semicolons", "zona;regione;provincia;citta\nNord,Alpina,Ab,a\n",
         "luoghi.csv:2: la riga ha 1 campo invece di 4."},
        {"three fields", kHeader + "a,b,c,d\n\na,b,c\n", "luoghi.csv:4: la riga ha 3 campi invece di 4."},
        {"five fields after a quoted newline", kHeader + "a,\"b\nb\",c,d\na,b,c,d,e\n",
         "luoghi.csv:4: la riga ha 5 campi invece di 4."},
        {"one field", kHeader + "a,b,c,d\nabcd", "luoghi.csv:3: la riga ha 1 campo invece di 4."},
        {"lines ending in CR alone are counted", "zona,regione,provincia,citta\ra,b,c,d\r\ra,b\r",
         "luoghi.csv:4: la riga ha 2 campi invece di 4."},
        {"invalid UTF-8", kHeader + "a,b,\xC3(,d\n",
         "luoghi.csv:2: la riga non è testo UTF-8: salva il file come CSV in UTF-8 (in Excel, «CSV UTF-8»), o, se "
         "Windows l'ha salvato in windows-1252, leggilo con --encoding windows-1252."},
        {"NUL byte", kHeader + std::string("a,b,c\0,d\n", 9),
         "luoghi.csv:2: la riga contiene un carattere NUL; salva il file come CSV UTF-8."},
        {"quote inside a field", kHeader + "a,b\"x,c,d\n",
         "luoghi.csv:2: virgolette fuori posto; un campo con virgolette va scritto tutto tra virgolette, raddoppiando "
         "quelle al suo interno."},
        {"text after a closing quote", kHeader + "a,\"b\"x,c,d\n",
         "luoghi.csv:2: virgolette fuori posto; un campo con virgolette va scritto tutto tra virgolette, raddoppiando "
         "quelle al suo interno."},
        {"unterminated quote reported where it opens", kHeader + "a,b,c,d\na,\"b,c,d\ne,f,g,h\n",
         "luoghi.csv:3: virgolette non chiuse; chiudi il campo che comincia in questa riga."},
        {"a name longer than the program reads", kHeader + "a,b,c," + std::string(1'000'001, 'x') + "\n",
         "luoghi.csv:2: la riga ha un nome di 1000001 byte, più dei 1000000 che il programma legge."},
        {"a latitude past the pole", "zona,regione,provincia,citta,latitudine,longitudine\na,b,c,d,90.5,12\n",
         "luoghi.csv:2: la riga ha come coordinate \"90.5\" e \"12\": servono una latitudine tra -90 e 90 e una "
         "longitudine tra -180 e 180, in gradi con il punto come separatore decimale (45.4642), o due campi vuoti."},
        {"a decimal comma", "zona;regione;provincia;citta;latitudine;longitudine\na;b;c;d;45,46;9,18\n",
         "luoghi.csv:2: la riga ha come coordinate \"45,46\" e \"9,18\": servono una latitudine tra -90 e 90 e una "
         "longitudine tra -180 e 180, in gradi con il punto come separatore decimale (45.4642), o due campi vuoti."},
        {"a latitude alone", "zona,regione,provincia,citta,latitudine,longitudine\na,b,c,d,45,\n",
         "luoghi.csv:2: la riga ha come coordinate \"45\" e \"\": servono una latitudine tra -90 e 90 e una "
         "longitudine tra -180 e 180, in gradi con il punto come separatore decimale (45.4642), o due campi vuoti."},
        {"coordinates under a header of names", kHeader + "a,b,c,d,45,9\n",
         "luoghi.csv:2: la riga ha 6 campi invece di 4."},
        {"a quote never closed, with more after it than a place can take",
         kHeader + "a,\"b\n" + std::string(8'000'020, 'x'),
         "luoghi.csv:2: il luogo che comincia qui supera i 8000013 byte, più di quanto quattro nomi possano occupare: "
         "forse una virgoletta non è chiusa."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRefused(c.text, c.message);
    }
}

// A spreadsheet's own file, or text in UTF-16, is told by its first bytes, before any line is read as a place.
TEST(PlacesCsv, RefusesWhatASpreadsheetSavesInItsOwnFormat) {
    struct Case {
        const char* name;
        std::string text;
        std::string what;
    };
    const std::string zip = "un file compresso (zip), come un foglio di calcolo .xlsx o .ods";
    const Case cases[] = {
        {"an .xlsx or .ods file", std::string("PK\x03\x04\x14\0\0\0\x08\0", 10) + "mimetype", zip},
        {"an empty zip archive", std::string("PK\x05\x06", 4) + std::string(18, '\0'), zip},
        {"an .xls file", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(504, '\0'),
         "un documento di Office nel formato binario, come un foglio .xls"},
        {"UTF-16, little end first", std::string("\xFF\xFEz\0o\0n\0a\0", 10), "testo in UTF-16"},
        {"UTF-16, big end first", std::string("\xFE\xFF\0z\0o\0n\0a", 10), "testo in UTF-16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRefused(c.text, "luoghi.csv: è " + c.what +
                                  ", non un CSV in UTF-8: aprilo nel foglio di calcolo e salvalo come CSV UTF-8.");
    }
}

// With Windows-1252 told, each byte is its character, the euro sign and "à" of Excel's Italian CSV files among
// them; text that is UTF-8 already, or a byte the code page leaves without a character, is refused.
TEST(PlacesCsv, ReadsWindows1252WhenTold) {
    const auto windows1252 = norvanta::mkdb::CsvEncoding::Windows1252;
    const std::string excel = "zona;regione;provincia;citt\xE0\r\nNord;Alpina;Ab;Forl\xEC \x80\r\n";
    EXPECT_EQ(Parse(excel, 0, windows1252), (std::vector<PlaceRow>{{"Nord", "Alpina", "Ab", "Forlì €"}}));
    EXPECT_EQ(Parse(excel, 1, windows1252), (std::vector<PlaceRow>{{"Nord", "Alpina", "Ab", "Forlì €"}}));
    ExpectRefused(kHeader + "Nord,Alpina,Ab,Forlì\n",
                  "luoghi.csv:2: la riga è già testo UTF-8: il file si legge senza --encoding windows-1252.",
                  windows1252);
    ExpectRefused(kHeader + "Nord,Alpina,Ab,a\x81\n",
                  "luoghi.csv:2: la riga contiene il byte 0x81, che in windows-1252 non è un carattere: il file non "
                  "è in windows-1252.",
                  windows1252);
}

// --- the real binary ---------------------------------------------------------------------------------

struct Run {
    int exitCode;
    std::string output;  // standard output and standard error together
};

// Runs norvanta-mkdb with arguments as a shell reads them, so that they may send its standard output elsewhere
// (">/dev/full"), in folder when one is given, with at most memoryKiB for its data (the heap, not the libraries'
// mappings: `ulimit -d`) when that is given, in the desktop language of locale. Its
// standard error goes into its standard output.
Run RunMkdb(const std::string& arguments, const std::filesystem::path& folder = {}, int memoryKiB = 0,
            const std::string& locale = "C.UTF-8") {
    const std::string limit = memoryKiB > 0 ? "ulimit -d " + std::to_string(memoryKiB) + " && " : "";
    const auto ended = norvanta::support::Run({.program = "/bin/sh",
                                               .arguments = {"-c", limit + "exec " + NORVANTA_MKDB + " " + arguments},
                                               .folder = folder,
                                               .environment = norvanta::support::DesktopLanguage(locale),
                                               .standardError = norvanta::support::StandardError::IntoOutput});
    return {ended.exitStatus, ended.output};
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// The rows the program would read from a database.
std::vector<PlaceRow> RowsOf(const std::string& database, std::string_view query = "qryPrgmTutte") {
    norvanta::data::RowCollector rows;
    norvanta::place_file::ReadPlaceRows(database, query, rows);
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
    for (const char* arguments :
         {"", "only-one.csv", "a.csv b.mdb c", "--frce a.csv b.mdb", "--dump", "--dump a b", "--dump --force a.mdb",
          "--query", "--encoding", "--encoding latin-9 a.csv b.mdb", "--dump --encoding windows-1252 a.mdb"}) {
        SCOPED_TRACE(arguments);
        const auto run = RunMkdb(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find("uso: norvanta-mkdb [--force] [--query NOME | --encoding CODIFICA] LUOGHI "
                                  "Norvanta.mdb\n"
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
        {"manca.csv Norvanta.mdb", "norvanta-mkdb: manca.csv: il file non esiste; controlla il nome e la cartella.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const auto run = RunMkdb(c.arguments, folder.Path());
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.output, c.message);
        EXPECT_EQ(FilesIn(folder.Path()), std::set<std::string>{"luoghi.csv"});
    }
}

// norvanta-mkdb speaks the language the desktop asks for: a malformed line, a usage error and its help in Italian
// for an Italian or a C locale, in English for an English one.
TEST(MkdbTool, SpeaksTheLanguageTheDesktopAsksFor) {
    TempFolder folder;
    WriteFile(folder / "luoghi.csv", "zona,regione,provincia,citta\nNord,Alpina,Ab,a\nNord,Alpina\n");
    struct Case {
        const char* locale;
        std::string malformed;
        std::string usage;  // its first line
        std::string help;   // its help's third line
    };
    const Case cases[] = {
        {"C.UTF-8", "norvanta-mkdb: luoghi.csv:3: la riga ha 2 campi invece di 4.\n",
         "norvanta-mkdb: servono due file, i luoghi da leggere e il database da scrivere.\n",
         "Crea il database dei luoghi (Norvanta.mdb) da LUOGHI: un file CSV, o un database che il programma legge,"},
        {"it_IT.UTF-8", "norvanta-mkdb: luoghi.csv:3: la riga ha 2 campi invece di 4.\n",
         "norvanta-mkdb: servono due file, i luoghi da leggere e il database da scrivere.\n",
         "Crea il database dei luoghi (Norvanta.mdb) da LUOGHI: un file CSV, o un database che il programma legge,"},
        {"en_US.UTF-8", "norvanta-mkdb: luoghi.csv:3: the line has 2 fields instead of 4.\n",
         "norvanta-mkdb: two files are needed, the places to read and the database to write.\n",
         "Makes the places database (Norvanta.mdb) from PLACES: a CSV file, or a database the program reads,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const auto malformed = RunMkdb("luoghi.csv Norvanta.mdb", folder.Path(), 0, c.locale);
        EXPECT_EQ(malformed.exitCode, 1);
        EXPECT_EQ(malformed.output, c.malformed);
        const auto usage = RunMkdb("luoghi.csv", folder.Path(), 0, c.locale);
        EXPECT_EQ(usage.exitCode, 2);
        EXPECT_TRUE(usage.output.starts_with(c.usage)) << usage.output;
        const auto help = RunMkdb("--help", folder.Path(), 0, c.locale);
        EXPECT_NE(help.output.find("\n" + c.help + "\n"), std::string::npos) << help.output;
    }
}

TEST(MkdbTool, KeepsAnExistingFileUnlessForced) {
    TempFolder folder;
    const auto csv = folder / "luoghi.csv";
    const auto mdb = folder / "Norvanta.mdb";
    WriteFile(folder / "vecchi.csv", kHeader + "Sud,Isole,Is,b\n");
    ASSERT_EQ(RunMkdb((folder / "vecchi.csv").string() + " " + mdb.string()).exitCode, 0);
    std::filesystem::remove(folder / "vecchi.csv");
    const std::string old = ReadFile(mdb);
    WriteFile(csv, kHeader + "Nord,Alpina,Ab,a\n");

    const auto kept = RunMkdb(csv.string() + " " + mdb.string());
    EXPECT_EQ(kept.exitCode, 1);
    EXPECT_EQ(kept.output, "norvanta-mkdb: " + mdb.string() + ": il file esiste già; per sostituirlo usa --force.\n");
    EXPECT_EQ(ReadFile(mdb), old);

    const auto forced = RunMkdb("--force " + csv.string() + " " + mdb.string());
    EXPECT_EQ(forced.exitCode, 0) << forced.output;
    EXPECT_EQ(forced.output, "");
    EXPECT_EQ(RowsOf(mdb.string()), (std::vector<PlaceRow>{{"Nord", "Alpina", "Ab", "a"}}));
    EXPECT_EQ(FilesIn(folder.Path()), (std::set<std::string>{"luoghi.csv", "Norvanta.mdb"}));
}

// --force replaces a database, of either format, and nothing else: a CSV or text file given as the database (the two
// files the wrong way round) is named and left as it is. A database is never written under a text file's name.
TEST(MkdbTool, ReplacesOnlyADatabaseAndWritesNoneUnderATextFilesName) {
    TempFolder folder;
    const std::string csv = kHeader + "Nord,Alpina,Ab,a\n";
    WriteFile(folder / "luoghi.csv", csv);
    WriteFile(folder / "appunti", "da rileggere\n");
    ASSERT_EQ(RunMkdb("luoghi.csv Luoghi.mdb", folder.Path()).exitCode, 0);
    const std::string mdb = ReadFile(folder / "Luoghi.mdb");
    const std::string hint = ": un database non si scrive in un file ";
    struct Case {
        const char* name;
        std::string arguments;
        int exitCode;
        std::string said;  // the first line of what it says
    };
    const Case cases[] = {
        {"the two files the wrong way round", "--force Luoghi.mdb luoghi.csv", 2,
         "luoghi.csv" + hint +
             ".csv; per scrivere come CSV i luoghi di un database: norvanta-mkdb --dump Luoghi.mdb "
             "> luoghi.csv."},
        {"a new file named as a CSV file", "Luoghi.mdb nuovi.csv", 2,
         "nuovi.csv" + hint +
             ".csv; per scrivere come CSV i luoghi di un database: norvanta-mkdb --dump Luoghi.mdb > "
             "nuovi.csv."},
        {"named as a text file, in capitals", "luoghi.csv NUOVI.TXT", 2,
         "NUOVI.TXT" + hint +
             ".txt; per scrivere come CSV i luoghi di un database: norvanta-mkdb --dump Norvanta.mdb "
             "> NUOVI.TXT."},
        {"a text file forced", "--force luoghi.csv appunti", 1,
         "appunti: non è un database di Norvanta né un file Access, e --force sostituisce solo un database: il file "
         "resta com'è; scegli un altro nome per il database."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = RunMkdb(c.arguments, folder.Path());
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.output.substr(0, run.output.find('\n')), "norvanta-mkdb: " + c.said);
    }
    EXPECT_EQ(ReadFile(folder / "luoghi.csv"), csv);
    EXPECT_EQ(ReadFile(folder / "appunti"), "da rileggere\n");
    EXPECT_EQ(ReadFile(folder / "Luoghi.mdb"), mdb);
    EXPECT_EQ(FilesIn(folder.Path()), (std::set<std::string>{"appunti", "luoghi.csv", "Luoghi.mdb"}));
    EXPECT_EQ(RunMkdb("--force luoghi.csv Luoghi.mdb", folder.Path()).exitCode, 0);
}

TEST(MkdbTool, MissingTargetFolderIsAnError) {
    TempFolder folder;
    WriteFile(folder / "luoghi.csv", kHeader + "Nord,Alpina,Ab,a\n");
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
    std::string csv = kHeader;
    for (int i = 0; i < 20000; ++i) csv += "z,r,p," + (i % 1000 == 0 ? longest : "c" + std::to_string(i)) + "\n";
    WriteFile(folder / "luoghi.csv", csv);
    const auto mdb = (folder / "Norvanta.mdb").string();
    const auto run = RunMkdb((folder / "luoghi.csv").string() + " " + mdb);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const norvanta::data::Places places = norvanta::place_file::ReadPlaces(mdb, "qryPrgmTutte");
    ASSERT_EQ(places.RowCount(), 20000);
    EXPECT_EQ(places.Name(19000, norvanta::data::Level::City), longest);
    EXPECT_EQ(places.Name(19999, norvanta::data::Level::City), "c19999");
}

// norvanta-mkdb started with arguments in folder, in Italian, not waited for.
norvanta::support::Command Mkdb(std::vector<std::string> arguments, const std::filesystem::path& folder,
                                norvanta::support::StandardError errors = norvanta::support::StandardError::Apart) {
    return {.program = NORVANTA_MKDB,
            .arguments = std::move(arguments),
            .folder = folder,
            .environment = norvanta::support::DesktopLanguage("C.UTF-8"),
            .standardError = errors};
}

// The same file, by whatever name, is never both what is read and what is written: the places would be lost.
TEST(MkdbTool, RefusesTheSameFileAsInputAndOutput) {
    TempFolder folder;
    const std::string csv = kHeader + "Nord,Alpina,Ab,a\n";
    WriteFile(folder / "luoghi.csv", csv);
    std::filesystem::create_directory(folder / "sub");
    std::filesystem::create_symlink("luoghi.csv", folder / "link.csv");
    std::filesystem::create_hard_link(folder / "luoghi.csv", folder / "hard.csv");
    ASSERT_EQ(RunMkdb("luoghi.csv Norvanta.mdb", folder.Path()).exitCode, 0);
    const std::string mdb = ReadFile(folder / "Norvanta.mdb");
    struct Case {
        const char* name;
        std::string input;
        std::string output;
    };
    const Case cases[] = {
        {"the same name", "luoghi.csv", "luoghi.csv"},
        {"another path", "luoghi.csv", "sub/../luoghi.csv"},
        {"a symbolic link to it", "link.csv", "luoghi.csv"},
        {"a hard link to it", "luoghi.csv", "hard.csv"},
        {"a database and itself", "Norvanta.mdb", "./Norvanta.mdb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = RunMkdb("--force " + c.input + " " + c.output, folder.Path());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.output.starts_with("norvanta-mkdb: " + c.input + " e " + c.output +
                                           " sono lo stesso file: il database non può prendere il posto dei luoghi "
                                           "da cui è fatto; dagli un altro nome.\n"))
            << run.output;
    }
    EXPECT_EQ(ReadFile(folder / "luoghi.csv"), csv);
    EXPECT_EQ(ReadFile(folder / "Norvanta.mdb"), mdb);
}

TEST(MkdbTool, AReplacedDatabaseKeepsItsPermissions) {
    TempFolder folder;
    WriteFile(folder / "luoghi.csv", kHeader + "Nord,Alpina,Ab,a\n");
    const auto mdb = folder / "Norvanta.mdb";
    ASSERT_EQ(RunMkdb("luoghi.csv Norvanta.mdb", folder.Path()).exitCode, 0);
    const auto mask = static_cast<std::filesystem::perms>(umask(0));
    umask(static_cast<mode_t>(mask));
    EXPECT_EQ(std::filesystem::status(mdb).permissions(), std::filesystem::perms(0666) & ~mask);

    using std::filesystem::perms;
    std::filesystem::permissions(mdb, perms::owner_read | perms::owner_write | perms::group_read);
    ASSERT_EQ(RunMkdb("--force luoghi.csv Norvanta.mdb", folder.Path()).exitCode, 0);
    EXPECT_EQ(std::filesystem::status(mdb).permissions(), perms::owner_read | perms::owner_write | perms::group_read);
}

// A writer killed by a signal leaves its hidden temporary file; the next writer for the same database removes it
// and says so, but never the file of a writer still at work. The writers here wait on a pipe for their places.
TEST(MkdbTool, RemovesTheTemporaryFilesOfAKilledWriterOnly) {
    TempFolder folder;
    mkfifo((folder / "lento.csv").c_str(), 0600);
    mkfifo((folder / "ucciso.csv").c_str(), 0600);
    WriteFile(folder / "luoghi.csv", kHeader + "Nord,Alpina,Ab,a\n");
    const auto temporaryFiles = [&] {
        std::set<std::string> names;
        for (const std::string& name : FilesIn(folder.Path()))
            if (name.starts_with(".Norvanta.mdb.tmp-")) names.insert(name);
        return names;
    };
    norvanta::support::ChildProcess working(Mkdb({"--force", "lento.csv", "Norvanta.mdb"}, folder.Path()));
    std::ofstream workingInput(folder / "lento.csv", std::ios::binary);  // opens once the writer reads it
    const std::set<std::string> workingFile = temporaryFiles();
    ASSERT_EQ(workingFile.size(), 1u);

    std::optional<norvanta::support::ChildProcess> killed;
    killed.emplace(Mkdb({"--force", "ucciso.csv", "Norvanta.mdb"}, folder.Path()));
    const std::ofstream killedInput(folder / "ucciso.csv", std::ios::binary);
    killed.reset();  // a child still running is ended by a signal, while its places have not all come
    std::set<std::string> leftover = temporaryFiles();
    for (const std::string& name : workingFile) leftover.erase(name);
    ASSERT_EQ(leftover.size(), 1u);

    const auto run = RunMkdb("--force luoghi.csv Norvanta.mdb", folder.Path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "norvanta-mkdb: tolto ./" + *leftover.begin() + ", lasciato da una scrittura interrotta.\n");
    EXPECT_EQ(temporaryFiles(), workingFile);

    workingInput << kHeader << "Sud,Isole,Is,b\n";
    workingInput.close();
    EXPECT_EQ(working.Wait().exitStatus, 0);
    EXPECT_EQ(temporaryFiles(), std::set<std::string>{});
    EXPECT_EQ(RowsOf((folder / "Norvanta.mdb").string()), (std::vector<PlaceRow>{{"Sud", "Isole", "Is", "b"}}));
}

// --dump checks every write and the last flush: a full disk or a closed standard output is an error, not a success
// with nothing written.
TEST(MkdbTool, DumpFailsWhenItCannotWrite) {
    TempFolder folder;
    WriteFile(folder / "luoghi.csv", kHeader + "Nord,Alpina,Ab,a\n");
    ASSERT_EQ(RunMkdb("luoghi.csv Norvanta.mdb", folder.Path()).exitCode, 0);
    struct Case {
        const char* name;
        std::string redirection;
        std::string message;
    };
    const Case cases[] = {
        {"a full disk", ">/dev/full",
         "norvanta-mkdb: uscita standard: i luoghi non si possono scrivere (No space left on device).\n"},
        {"standard output closed", ">&-",
         "norvanta-mkdb: uscita standard: è chiusa, e i luoghi non hanno dove andare.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = RunMkdb("--dump Norvanta.mdb " + c.redirection, folder.Path());
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.output, c.message);
    }
}

// A conversion or dump that takes more than a second shows how far it has got on standard error when that is a
// terminal (here a pseudo-terminal), and erases the line at its end; nothing otherwise. A conversion is held up by
// its places arriving on a pipe in two halves, a dump by the reader of its output taking the second half late.
TEST(MkdbTool, ShowsProgressOnATerminalOnlyWhenTheWorkIsLong) {
    TempFolder folder;
    std::string half;
    for (int i = 0; i < 5000; ++i) half += "Nord,Alpina,Ab,città " + std::to_string(i) + "\n";
    WriteFile(folder / "luoghi.csv", kHeader + half + half);
    ASSERT_EQ(RunMkdb("luoghi.csv Norvanta.mdb", folder.Path()).exitCode, 0);
    mkfifo((folder / "pipe").c_str(), 0600);
    constexpr auto kPause = std::chrono::milliseconds(1500);

    struct Case {
        const char* name;
        bool terminal;
        bool dump;
        bool pause;
        bool shown;
    };
    const Case cases[] = {
        {"a long conversion on a terminal", true, false, true, true},
        {"a long dump on a terminal", true, true, true, true},
        {"a short conversion on a terminal", true, false, false, false},
        {"a long conversion with errors to a pipe", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto errorsTo =
            c.terminal ? norvanta::support::StandardError::Terminal : norvanta::support::StandardError::Apart;
        norvanta::support::Ended ended;
        if (c.dump) {
            // The dump's output fills the pipe it goes into, and the dump waits while the first line is all read.
            norvanta::support::ChildProcess child(Mkdb({"--dump", "Norvanta.mdb"}, folder.Path(), errorsTo));
            ASSERT_TRUE(child.ReadLine());
            std::this_thread::sleep_for(kPause);
            ended = child.Wait();
        } else {
            std::filesystem::remove(folder / "Norvanta.mdb");
            norvanta::support::ChildProcess child(Mkdb({"pipe", "Norvanta.mdb"}, folder.Path(), errorsTo));
            std::ofstream places(folder / "pipe", std::ios::binary);
            if (c.pause) {
                places << kHeader << half << std::flush;
                std::this_thread::sleep_for(kPause);
                places << half;
            } else {
                places << kHeader << "Nord,Alpina,Ab,a\n";  // done well within a second, however busy the machine
            }
            places.close();
            ended = child.Wait();
        }
        EXPECT_EQ(ended.exitStatus, 0) << ended.errors;
        if (c.shown) {
            EXPECT_TRUE(ended.errors.starts_with("\r\x1b[Knorvanta-mkdb: ")) << ended.errors;
            EXPECT_NE(ended.errors.find(" luoghi"), std::string::npos) << ended.errors;
            EXPECT_TRUE(ended.errors.ends_with("\r\x1b[K")) << ended.errors;
        } else {
            EXPECT_EQ(ended.errors, "");
        }
    }
}

// Under a memory limit (ulimit -d) too small to hold its places at once, a CSV file is still converted whole, since
// it is read place by place; a dump, which holds every place before writing the first, fails with a message naming
// the file. Never fewer places with success, nor an abort. (Sanitizers reserve more memory than any limit.)
TEST(MkdbTool, UnderAMemoryLimitConvertsEveryPlaceOrSaysMemoryRanOut) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's address space does not fit under a memory limit";
#endif
    TempFolder folder;
    std::string csv = kHeader;
    for (int i = 0; i < 6000; ++i) csv += "z,r,p," + std::string(10'000, 'c') + std::to_string(i) + "\n";
    WriteFile(folder / "luoghi.csv", csv);
    constexpr int kLimitKiB = 50'000;  // less than the 60 MB of names

    const auto converted = RunMkdb("luoghi.csv Norvanta.mdb", folder.Path(), kLimitKiB);
    ASSERT_EQ(converted.exitCode, 0) << converted.output;
    EXPECT_EQ(RowsOf((folder / "Norvanta.mdb").string()).size(), 6000u);

    const auto dumped = RunMkdb("--dump Norvanta.mdb >/dev/null", folder.Path(), kLimitKiB);
    EXPECT_EQ(dumped.exitCode, 1);
    EXPECT_EQ(
        dumped.output,
        "norvanta-mkdb: Norvanta.mdb: la memoria non basta per leggerne i luoghi; chiudi altri programmi e riprova.\n");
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

// A CSV file as Excel saves it on an Italian Windows: separated by semicolons, in Windows-1252. Refused with what
// to do, it is converted once the encoding is given; an .xlsx file is refused before any place is read.
TEST(MkdbTool, TakesASpreadsheetsCsvFileWithItsEncoding) {
    TempFolder folder;
    WriteFile(folder / "luoghi.csv", "Zona;Regione;Provincia;Citt\xE0\r\nSud;Isole;Mar Piccolo;Forl\xEC\r\n");
    WriteFile(folder / "luoghi.xlsx", std::string("PK\x03\x04\x14\0\x06\0", 8) + "[Content_Types].xml");

    const auto refused = RunMkdb("luoghi.csv Norvanta.mdb", folder.Path());
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.output,
              "norvanta-mkdb: luoghi.csv:1: la riga non è testo UTF-8: salva il file come CSV in UTF-8 (in Excel, «CSV "
              "UTF-8»), o, se Windows l'ha salvato in windows-1252, leggilo con --encoding windows-1252.\n");
    const auto spreadsheet = RunMkdb("luoghi.xlsx Norvanta.mdb", folder.Path());
    EXPECT_EQ(spreadsheet.exitCode, 1);
    EXPECT_EQ(spreadsheet.output,
              "norvanta-mkdb: luoghi.xlsx: è un file compresso (zip), come un foglio di calcolo .xlsx o .ods, non un "
              "CSV in UTF-8: aprilo nel foglio di calcolo e salvalo come CSV UTF-8.\n");
    EXPECT_EQ(FilesIn(folder.Path()), (std::set<std::string>{"luoghi.csv", "luoghi.xlsx"}));

    const auto converted = RunMkdb("--encoding Windows-1252 luoghi.csv Norvanta.mdb", folder.Path());
    ASSERT_EQ(converted.exitCode, 0) << converted.output;
    EXPECT_EQ(RowsOf((folder / "Norvanta.mdb").string()),
              (std::vector<PlaceRow>{{"Sud", "Isole", "Mar Piccolo", "Forlì"}}));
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

// Coordinates go through the database and come back as they were written, to seven decimals; a place without
// them has both fields empty, and a file with none has no such columns.
TEST(MkdbTool, KeepsThePlacesCoordinates) {
    TempFolder folder;
    const std::string located =
        "zona,regione,provincia,citta,latitudine,longitudine\n"
        "Nord,Alpina,Bora,Ardo,45.4642035,9.19\n"
        "Nord,Alpina,Bora,Brenta,,\n"
        "Sud,Isole,Porto,Capo,-33.8688,151.2093\n"
        "Sud,Isole,Porto,Lontano,-90,-180\n";
    WriteFile(folder / "located.csv", located);
    ASSERT_EQ(RunMkdb("located.csv located.mdb", folder.Path()).exitCode, 0);
    EXPECT_EQ(RunMkdb("--dump located.mdb", folder.Path()).output, located);

    WriteFile(folder / "english.csv", "zone;region;province;city;latitude;longitude\nN;A;B;C;+7.25000;-0.5\n");
    ASSERT_EQ(RunMkdb("english.csv english.mdb", folder.Path()).exitCode, 0);
    EXPECT_EQ(RunMkdb("--dump english.mdb", folder.Path()).output,
              "zona,regione,provincia,citta,latitudine,longitudine\nN,A,B,C,7.25,-0.5\n");

    WriteFile(folder / "names.csv", kHeader + "Nord,Alpina,Bora,Ardo\n");
    ASSERT_EQ(RunMkdb("names.csv names.mdb", folder.Path()).exitCode, 0);
    EXPECT_EQ(RunMkdb("--dump names.mdb", folder.Path()).output, kHeader + "Nord,Alpina,Bora,Ardo\n");
}

// --check-map matches the map's shapes to the places as the window does, and says what does not match.
TEST(MkdbTool, ChecksAMapsNamesAgainstThePlaces) {
    TempFolder folder;
    WriteFile(folder / "luoghi.csv", kHeader +
                                         "Nord,Alpina,Bora,Ardo\n"
                                         "Nord,LACUSTRE,Lago,Riva\n"
                                         "Sud,Collina,Vigna,Uva\n");
    ASSERT_EQ(RunMkdb("luoghi.csv Norvanta.mdb", folder.Path()).exitCode, 0);
    const std::string map = std::string(NORVANTA_GEO_MAPS) + "/regions.geojson";
    const auto run = RunMkdb("--check-map Norvanta.mdb " + map, folder.Path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, map +
                              ": 4 forme, nominate dalla proprietà \"nome\".\n"
                              "Forme che non sono luoghi: 2\n"
                              "  Marina\n"
                              "  Atlantide\n"
                              "Zone, regioni e province senza forma: 6\n"
                              "  Bora (provincia)\n"
                              "  Collina (regione)\n"
                              "  Lago (provincia)\n"
                              "  Nord (zona)\n"
                              "  Sud (zona)\n"
                              "  Vigna (provincia)\n");

    // A drawing's shapes, named as the window names them: by data-name, title or id, a group for what it holds.
    WriteFile(folder / "mappa.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
              "<rect data-name='Alpina' width='10' height='10'/>"
              "<g><title>Lago</title><rect x='20' width='10' height='10'/></g>"
              "<path id='Monte_Bianco' d='M50 50h5v5z'/><rect x='80' width='5' height='5'/></svg>");
    const auto drawing = RunMkdb("--check-map Norvanta.mdb mappa.svg", folder.Path());
    EXPECT_EQ(drawing.exitCode, 0);
    EXPECT_EQ(drawing.output,
              "mappa.svg: 3 forme.\n"
              "Forme che non sono luoghi: 1\n"
              "  Monte Bianco\n"
              "Zone, regioni e province senza forma: 6\n"
              "  Bora (provincia)\n"
              "  Collina (regione)\n"
              "  LACUSTRE (regione)\n"
              "  Nord (zona)\n"
              "  Sud (zona)\n"
              "  Vigna (provincia)\n");

    WriteFile(folder / "rotto.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect></svg>");
    const struct {
        const char* map;
        const char* message;
    } wrongs[] = {
        {"luoghi.csv",
         "la mappa non è un disegno SVG né un file di confini (.geojson, .shp), di cui si confrontano i nomi delle "
         "forme"},
        {"rotto.svg", "la mappa non si può leggere (il disegno SVG non è valido alla riga 1, colonna 52)"},
        {"manca.svg", "la mappa non si può leggere (No such file or directory)"},
    };
    for (const auto& wrong : wrongs) {
        const auto run = RunMkdb(std::string("--check-map Norvanta.mdb ") + wrong.map, folder.Path());
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.output, std::string("norvanta-mkdb: ") + wrong.map + ": " + wrong.message + ".\n");
    }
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
    WriteFile(folder / "luoghi.csv", kHeader + "Nord,Alpina,Ab,a\n");
    EXPECT_EQ(RunMkdb("--query luoghi " + (folder / "luoghi.csv").string() + " " + target).exitCode, 2);
    EXPECT_EQ(RunMkdb("--force --encoding windows-1252 " + source + " " + target).exitCode, 2);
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

// The columns of the view the program reads.
int ColumnsOf(const std::string& database) {
    sqlite3* opened = nullptr;
    const int rc = sqlite3_open_v2(database.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    const norvanta::sqlite::Connection db(opened);
    sqlite3_stmt* prepared = nullptr;
    if (rc != SQLITE_OK || sqlite3_prepare_v2(db.get(), "SELECT * FROM qryPrgmTutte", -1, &prepared, nullptr))
        throw std::runtime_error("cannot read the view of " + database);
    const norvanta::sqlite::Statement statement(prepared);
    return sqlite3_column_count(statement.get());
}

// The coordinates' columns come with the first place that has them, the places before reading none; places that
// have none are written without them, which the program reads faster.
TEST(PlacesDbWriter, AddsTheCoordinatesColumnsWithTheFirstPlaceThatHasThem) {
    TempFolder folder;
    const PlaceRow unplaced{"Nord", "Alpina", "Ab", "a"};
    const PlaceRow placed{{"Sud", "Isole", "Is", "b"}, norvanta::data::Coordinates{-33.8688, 151.2093}};
    struct Case {
        const char* name;
        std::vector<PlaceRow> rows;
        int columns;
    };
    const Case cases[] = {
        {"none placed", {unplaced, unplaced}, 5},
        {"the first placed", {placed, unplaced}, 7},
        {"a later one placed", {unplaced, unplaced, placed, unplaced}, 7},
        {"no places", {}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mdb = (folder / (std::string(c.name) + ".mdb")).string();
        norvanta::mkdb::WritePlacesDb(c.rows, mdb, false);
        EXPECT_EQ(ColumnsOf(mdb), c.columns);
        EXPECT_EQ(RowsOf(mdb), c.rows);
    }
}

}  // namespace
