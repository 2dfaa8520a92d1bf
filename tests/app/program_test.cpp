// The real program on files that anyone could have written: a bad file ends it with status 1, a message box and
// the same line on standard error, and no window; an odd but valid file opens the window; and whatever the file,
// the program leaves it and its folder exactly as they were. Each case makes its own Norvanta.mdb in a fresh
// folder and runs the program there (program_run.h).
#include "support/temp_folder.h"
#include "support/union_places_file.h"
#include "tests/app/folder_snapshot.h"
#include "tests/app/program_run.h"
#include "tests/support/sqlite_fixture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <sys/stat.h>
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <random>

namespace {

namespace fs = std::filesystem;
using norvanta::support::TempFolder;
using norvanta::test::GeneratedPlacesSql;
using norvanta::test::MakeDatabase;
using norvanta::test::RunAndCrash;

using Maker = std::function<void(const fs::path& folder)>;

void WriteBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

Maker Database(const std::string& sql) {
    return [sql](const fs::path& folder) { MakeDatabase(folder / "Norvanta.mdb", sql); };
}

Maker View(const std::string& select) { return Database("CREATE VIEW qryPrgmTutte AS " + select + ";"); }

// 50 places (5 zones, 10 regions, 20 provinces) in a table t, and the view over it; and what their lists hold.
const std::string kFiftyPlaces = GeneratedPlacesSql(50, "'z' || (i % 5), 'r' || (i % 10), 'p' || (i % 20), 'c' || i");
const std::string kFiftyCounts = "cmbZona=5 cmbRegione=10 cmbProvincia=20 cmbCitta=50";

// A PNG picture of width x height pixels.
std::string Png(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes.toStdString();
}

// A drawing of width x height pixels.
std::string Svg(int width, int height) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(width) + "' height='" +
           std::to_string(height) + "'><rect width='100%' height='100%' fill='teal'/></svg>";
}

// A drawing of 100 x 100 whose element u0 is drawn 2^links times by a chain of <use>, each drawing the one before
// twice, where inside stands (that is, u<links> drawn once).
std::string UseChain(int links, const std::string& inside) {
    std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='100' "
        "height='100'><defs><rect id='u0' width='1' height='1'/>";
    for (int i = 1; i <= links; ++i)
        svg += "<g id='u" + std::to_string(i) + "'><use xlink:href='#u" + std::to_string(i - 1) +
               "'/><use xlink:href='#u" + std::to_string(i - 1) + "'/></g>";
    std::string use = "<use xlink:href='#u" + std::to_string(links) + "'/>";
    return svg + "</defs>" +
           (inside.empty() ? use : inside.substr(0, inside.find("USE")) + use + inside.substr(inside.find("USE") + 3)) +
           "</svg>";
}

// The entries of a cache folder, but the files of new entries still being written.
std::vector<fs::path> EntriesIn(const fs::path& cache) {
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(cache))
        if (!entry.path().filename().string().starts_with('.')) entries.push_back(entry.path());
    return entries;
}

// A WAL database of 50 places whose writer then added 50 more and crashed: those are only in -wal.
void WalWithRowsInWal(const fs::path& folder) {
    const fs::path file = folder / "Norvanta.mdb";
    MakeDatabase(file, "PRAGMA journal_mode = WAL;" + kFiftyPlaces);
    RunAndCrash(file, "PRAGMA wal_autocheckpoint = 0; INSERT INTO t SELECT i + 50 FROM t;");
}

// Runs the program in a folder make prepared, and checks that it left the folder as it was.
norvanta::test::ProgramRun RunOn(const Maker& make, fs::path* where = nullptr) {
    TempFolder folder;
    make(folder.Path());
    const auto before = norvanta::test::Snapshot(folder.Path());
    auto run = norvanta::test::RunProgram(folder.Path());
    EXPECT_EQ(norvanta::test::Differences(before, norvanta::test::Snapshot(folder.Path())), "");
    if (where) *where = fs::canonical(folder.Path());
    fs::permissions(folder.Path(), fs::perms::owner_all, fs::perm_options::add);  // so that it can be removed
    return run;
}

// A failure as a person meets it: the message box, the same line on standard error, status 1, no window.
void ExpectRefused(const norvanta::test::ProgramRun& run, const std::string& line) {
    EXPECT_FALSE(run.hung);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.errors, std::vector<std::string>{line});
    EXPECT_EQ(run.seen, std::vector<std::string>{"message box \"Norvanta\": " + line});
}

TEST(BadFile, EndsTheProgramWithAMessageNamingFileAndCause) {
    struct Case {
        const char* name;
        Maker make;
        std::string cause;
    };
    const Case cases[] = {
        {"no file", [](const fs::path&) {},
         "il file non esiste nella cartella {folder}; controlla il nome e la cartella."},
        {"empty file", [](const fs::path& f) { WriteBytes(f / "Norvanta.mdb", ""); },
         "il file è vuoto; rifai il database con norvanta-mkdb."},
        {"a folder named Norvanta.mdb", [](const fs::path& f) { fs::create_directory(f / "Norvanta.mdb"); },
         "è una cartella, non un file; indica il database che contiene."},
        {"a pipe named Norvanta.mdb", [](const fs::path& f) { mkfifo((f / "Norvanta.mdb").c_str(), 0644); },
         "non è un file ordinario; indica il file del database."},
        {"random bytes",
         [](const fs::path& f) {
             std::mt19937 random(4);
             std::string bytes(8192, '\0');
             for (char& c : bytes) c = static_cast<char>(random());
             WriteBytes(f / "Norvanta.mdb", bytes);
         },
         "non è né un database di Norvanta né un database Access; indica un database fatto con norvanta-mkdb o un file "
         "Access."},
        // The map is drawn while the places are read: the program waits for it before it ends.
        {"bytes of no database beside the demo's drawing",
         [](const fs::path& f) {
             WriteBytes(f / "Norvanta.mdb", std::string(8192, '\0'));
             fs::copy_file(NORVANTA_DEMO_DRAWING, f / "Norvanta.svg");
         },
         "non è né un database di Norvanta né un database Access; indica un database fatto con norvanta-mkdb o un file "
         "Access."},
        {"truncated database",
         [](const fs::path& f) {
             Database(GeneratedPlacesSql(3000, "'zona', 'regione', 'provincia', 'città ' || i"))(f);
             fs::resize_file(f / "Norvanta.mdb", fs::file_size(f / "Norvanta.mdb") / 2);
         },
         "il database è danneggiato (database disk image is malformed); rifallo con norvanta-mkdb dal file dei "
         "luoghi."},
        {"no view qryPrgmTutte", Database("CREATE VIEW other AS SELECT 1, 2, 3, 4, 5;"),
         "la query \"qryPrgmTutte\" non esiste."},
        {"a view of four columns", View("SELECT 1, 2, 3, 4"),
         "la query \"qryPrgmTutte\" ha meno di 5 colonne; dopo la prima vuole zona, regione, provincia e città."},
        {"a view loading an extension", View("SELECT 0, load_extension('/tmp/anything.so'), 2, 3, 4"),
         "una vista usa una funzione o una tabella virtuale che il programma non permette "
         "(unsafe use of load_extension())."},
        {"a view calling a function SQLite does not mark innocuous", View("SELECT 0, fts5_source_id(), 2, 3, 4"),
         "una vista usa una funzione o una tabella virtuale che il programma non permette "
         "(unsafe use of fts5_source_id())."},
        {"a view reading a virtual table SQLite does not mark innocuous", View("SELECT 0, name, 2, 3, 4 FROM dbstat"),
         "una vista usa una funzione o una tabella virtuale che il programma non permette "
         "(unsafe use of virtual table \"dbstat\")."},
        {"a view making a gigantic string", View("SELECT 0, hex(zeroblob(600000)), 2, 3, 4"),
         "la query produce un valore più lungo di 1000000 byte."},
        {"views nested thousands deep",
         [](const fs::path& f) {
             std::string sql = "CREATE VIEW v0 AS SELECT 0, 1, 2, 3, 4;";
             for (int i = 1; i < 5000; ++i)
                 sql += "CREATE VIEW v" + std::to_string(i) + " AS SELECT * FROM v" + std::to_string(i - 1) + ";";
             MakeDatabase(f / "Norvanta.mdb",
                          "BEGIN;" + sql + "CREATE VIEW qryPrgmTutte AS SELECT * FROM v4999; COMMIT;");
         },
         "il database ha 5001 oggetti (tabelle, viste, indici, trigger), più dei 100 che il programma legge."},
        {"a view that takes seconds to prepare",
         [](const fs::path& f) {
             std::string sql = "CREATE VIEW qryPrgmTutte AS WITH c0 AS (SELECT 0, 1, 2, 3, 4)";
             for (int i = 1; i < 4000; ++i)
                 sql += ", c" + std::to_string(i) + " AS (SELECT * FROM c" + std::to_string(i - 1) + ")";
             MakeDatabase(f / "Norvanta.mdb", sql + " SELECT * FROM c3999;");
         },
         "le definizioni di tabelle e viste del database occupano 125832 byte, più dei 32768 che il programma legge."},
        {"a journal left by a writer that crashed",
         [](const fs::path& f) {
             Database(GeneratedPlacesSql(3000, "'z', 'r', 'p', 'c' || i"))(f);
             RunAndCrash(f / "Norvanta.mdb", "PRAGMA cache_size = 1; BEGIN; UPDATE t SET i = -i;");
         },
         "il database ha una modifica interrotta, da annullare con Norvanta.mdb-journal, e il programma non scrive "
         "nulla; aprire e chiudere il database una volta con sqlite3 lo rimette in ordine."},
        {"rows in -wal without -shm",
         [](const fs::path& f) {
             WalWithRowsInWal(f);
             fs::remove(f / "Norvanta.mdb-shm");
         },
         "le ultime modifiche del database sono in Norvanta.mdb-wal, che si legge solo creando Norvanta.mdb-shm, e "
         "il programma non scrive nulla; aprire e chiudere il database una volta con sqlite3 lo rimette in ordine."},
        {"a pipe named Norvanta.mdb-wal",
         [](const fs::path& f) {
             Database(kFiftyPlaces)(f);
             mkfifo((f / "Norvanta.mdb-wal").c_str(), 0644);
         },
         "accanto al database c'è Norvanta.mdb-wal, che non è un file ordinario; spostalo altrove."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path folder;
        const auto run = RunOn(c.make, &folder);
        std::string cause = c.cause;
        if (const size_t at = cause.find("{folder}"); at != std::string::npos) cause.replace(at, 8, folder.string());
        ExpectRefused(run, "Norvanta.mdb: " + cause);
    }
}

// The one slow case: reading a small file stops after norvanta::storage::kBaseReadTime of processor time, which
// nothing outside the program can shorten.
TEST(BadFile, AViewThatNeverEndsIsStoppedAfterTenSeconds) {
    const auto run =
        RunOn(View("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c) "
                   "SELECT i, 1, 2, 3, 4 FROM c WHERE i < 0"));
    ExpectRefused(
        run,
        "Norvanta.mdb: la lettura è stata interrotta dopo 10 secondi di calcolo: la query non arriva alla fine; "
        "rendila più semplice.");
}

// A sort that never ends asks SQLite for ever more memory, and the program's cap on SQLite's heap stops it with its
// own message, seconds before the deadline. Not under ThreadSanitizer (CMakePresets.json leaves it out there): it
// shadows every byte SQLite copies, which took the 64 MB to 5-8 s of the 10 s, and past them on a busy machine.
TEST(BadFile, ASortWithoutEndIsStoppedByTheCapOnSqlitesMemory) {
    const auto run =
        RunOn(View("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c) "
                   "SELECT i, zeroblob(1000), 2, 3, 4 FROM c ORDER BY random()"));
    ExpectRefused(run,
                  "Norvanta.mdb: la lettura chiede a SQLite più dei 64 MB di memoria che il programma gli concede; "
                  "rendi la query più semplice.");
}

// Whatever the reader throws ends the program as a bad file does, with a message naming the file: memory that ran
// out, or a fault that no file can cause (thrown here by a stand-in for SQLite, failing_reader.cpp).
TEST(BadFile, AnyFailureOfTheReaderIsReportedAsAFailedLoad) {
    struct Case {
        const char* name;
        std::string thrown;
        std::string line;
    };
    const Case cases[] = {
        {"memory that ran out", "bad_alloc",
         "Norvanta.mdb: la memoria non basta per leggerne i luoghi; chiudi altri programmi e riprova."},
        {"a fault", "guasto di prova",
         "Norvanta.mdb: la lettura si è interrotta per un errore inatteso (guasto di prova)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        Database(kFiftyPlaces)(folder.Path());
        // A sanitizer's runtime would otherwise insist on coming before the preloaded library.
        const auto run = norvanta::test::RunProgram(folder.Path(), {},
                                                    {{"LD_PRELOAD", NORVANTA_FAILING_READER},
                                                     {"ASAN_OPTIONS", "verify_asan_link_order=0"},
                                                     {"NORVANTA_TEST_THROW", c.thrown}});
        ExpectRefused(run, c.line);
    }
}

// A genuine source too large for the memory the program may take (rows of names of a kilobyte, 300 MB in all,
// within the rules for a file of 24 MB) ends as a failed load naming the file, whichever of the start-up's threads
// runs out, never in a crash; under the same limit the demo-sized file opens. (Sanitizers reserve more memory than
// any limit.)
TEST(BadFile, ASourceThatDoesNotFitInMemoryIsAFailedLoad) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's memory does not fit under a memory limit";
#endif
    constexpr int kLimitKiB = 150'000;
    TempFolder folder;
    MakeDatabase(folder / "Norvanta.mdb",
                 "CREATE TABLE pad(x); INSERT INTO pad VALUES (zeroblob(24000000));"
                 "CREATE VIEW qryPrgmTutte AS WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c "
                 "WHERE i < 300000) SELECT i, 'z', 'r', 'p', printf('%.1000c', 'x') || i FROM c;");
    ExpectRefused(norvanta::test::RunProgram(folder.Path(), {}, {}, {.kib = kLimitKiB}),
                  "Norvanta.mdb: la memoria non basta per leggerne i luoghi; chiudi altri programmi e riprova.");

    TempFolder small;
    Database(GeneratedPlacesSql(9000, "'z' || (i % 5), 'r' || (i % 20), 'p' || (i % 100), 'c' || i"))(small.Path());
    const auto opened = norvanta::test::RunProgram(small.Path(), {}, {}, {.kib = kLimitKiB});
    EXPECT_EQ(opened.exitStatus, 0);
    EXPECT_EQ(opened.errors, std::vector<std::string>{});
}

// A million places under a bound on the whole address space, from one that holds neither the places nor the threads
// the start-up would use to one that holds everything: each run shows the window with every list full, or a failed
// load's message that memory is short, with status 1; never a crash or a hang.
TEST(BadFile, AMillionPlacesUnderAnyBoundOnAddressSpaceGiveTheWindowOrTheMessage) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's memory does not fit under a memory limit";
#endif
    TempFolder folder;
    // Each name belongs to one name above it: 7 zones, 280 regions, 4,200 provinces.
    Database(GeneratedPlacesSql(1'000'000, "'z' || (i % 7), 'r' || (i % 280), 'p' || (i % 4200), 'c' || i"))(
        folder.Path());
    const std::vector<std::string> memoryShort{
        "Norvanta.mdb: la memoria non basta per leggerne i luoghi; chiudi altri programmi e riprova.",
        "Norvanta.mdb: la lettura chiede a SQLite più dei 85 MB di memoria che il programma gli concede; rendi la "
        "query più semplice."};
    int windows = 0;
    for (int megabytes : {150, 200, 250, 300, 400}) {
        SCOPED_TRACE(std::to_string(megabytes) + " MB");
        const auto run = norvanta::test::RunProgram(folder.Path(), {}, {}, {.option = 'v', .kib = megabytes * 1024});
        EXPECT_FALSE(run.hung);
        if (run.exitStatus == 0) {
            ++windows;
            EXPECT_EQ(run.seen, std::vector<std::string>{"window \"Norvanta\" cmbZona=7 cmbRegione=280 "
                                                         "cmbProvincia=4200 cmbCitta=1000000 map=none"});
        } else {
            EXPECT_EQ(run.exitStatus, 1);
            ASSERT_EQ(run.errors.size(), 1U);
            EXPECT_NE(std::find(memoryShort.begin(), memoryShort.end(), run.errors[0]), memoryShort.end())
                << run.errors[0];
            EXPECT_EQ(run.seen, std::vector<std::string>{"message box \"Norvanta\": " + run.errors[0]});
        }
    }
    EXPECT_GT(windows, 0);  // the largest bound holds the window
}

TEST(OddFile, OpensTheWindow) {
    struct Case {
        const char* name;
        Maker make;
        std::string window;  // what the window closer sees: the item count of each list
    };
    const Case cases[] = {
        {"NULL in every field",
         View("SELECT NULL, NULL, NULL, NULL, NULL UNION ALL SELECT 2, 'Nord', 'Alpina', 'Ab', 'a'"),
         "cmbZona=1 cmbRegione=1 cmbProvincia=1 cmbCitta=2"},
        {"integers, reals and blobs", View("SELECT 1, 7, 2.5, X'414243', -3 UNION ALL SELECT 2, 7, 1e300, X'00', 0"),
         "cmbZona=1 cmbRegione=2 cmbProvincia=2 cmbCitta=2"},
        {"invalid UTF-8",
         View("SELECT 1, CAST(X'41FF42' AS TEXT), CAST(X'C3' AS TEXT), CAST(X'EDA080' AS TEXT), 'Forlì'"),
         "cmbZona=1 cmbRegione=1 cmbProvincia=1 cmbCitta=1"},
        {"a name of 10,000 characters",
         View("SELECT 1, 'Nord', 'Alpina', 'Ab', substr(replace(hex(zeroblob(10000)), '0', 'è'), 1, 10000)"),
         "cmbZona=1 cmbRegione=1 cmbProvincia=1 cmbCitta=1"},
        {"no rows", Database(GeneratedPlacesSql(0, "'z', 'r', 'p', 'c'")),
         "cmbZona=0 cmbRegione=0 cmbProvincia=0 cmbCitta=0"},
        {"exactly 9000 rows",
         Database(GeneratedPlacesSql(9000, "'z' || (i % 5), 'r' || (i % 20), 'p' || (i % 100), 'c' || i")),
         "cmbZona=5 cmbRegione=20 cmbProvincia=100 cmbCitta=9000"},
        {"20,000 rows", Database(GeneratedPlacesSql(20000, "'z', 'r', 'p', 'c' || i")),
         "cmbZona=1 cmbRegione=1 cmbProvincia=1 cmbCitta=20000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = RunOn(c.make);
        EXPECT_FALSE(run.hung);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.errors, std::vector<std::string>{});
        EXPECT_EQ(run.seen, std::vector<std::string>{"window \"Norvanta\" " + c.window + " map=none"});
    }
}

// The map is the picture beside the places, fitted into the map's area keeping its proportions, or the boundary file
// beside them, drawn; without one, or with one that cannot be read, a placeholder, and the window opens all the same.
TEST(Map, IsThePictureBesideThePlacesOrAPlaceholder) {
    const auto withMap = [](const char* name, std::function<void(const fs::path&)> write) {
        return [=](const fs::path& folder) {
            Database(kFiftyPlaces)(folder);
            write(folder / name);
        };
    };
    struct Case {
        const char* name;
        Maker make;
        std::string map;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"none", Database(kFiftyPlaces), "none", {}},
        {"the demo map",
         withMap("Norvanta.png", [](const fs::path& file) { fs::copy_file(NORVANTA_DEMO_MAP, file); }),
         "500x454",
         {}},
        {"a wide picture",
         withMap("Norvanta.png", [](const fs::path& file) { WriteBytes(file, Png(1000, 100)); }),
         "500x50",
         {}},
        {"the demo drawing",
         withMap("Norvanta.svg", [](const fs::path& file) { fs::copy_file(NORVANTA_DEMO_DRAWING, file); }),
         "500x454",
         {}},
        {"a small drawing",
         withMap("Norvanta.svg", [](const fs::path& file) { WriteBytes(file, Svg(100, 100)); }),
         "454x454",
         {}},
        {"a drawing and a picture: the drawing",
         [&](const fs::path& folder) {
             withMap("Norvanta.png", [](const fs::path& file) { WriteBytes(file, Png(1000, 100)); })(folder);
             WriteBytes(folder / "Norvanta.svg", Svg(100, 100));
         },
         "454x454",
         {}},
        {"a drawing named as a PNG",
         withMap("Norvanta.png", [](const fs::path& file) { WriteBytes(file, Svg(200, 100)); }),
         "500x250",
         {}},
        {"not a picture",
         withMap("Norvanta.png", [](const fs::path& file) { WriteBytes(file, "not a picture"); }),
         "none",
         {"Norvanta.png: la mappa non si può leggere (Formato di immagine non supportato); salvala di nuovo come "
          "disegno SVG o immagine PNG."}},
        {"a drawing cut short",
         withMap("Norvanta.svg", [](const fs::path& file) { WriteBytes(file, Svg(100, 100).substr(0, 90)); }),
         "none",
         {"Norvanta.svg: la mappa non si può leggere (il disegno SVG non è valido alla riga 1, colonna 90); salvala di "
          "nuovo come disegno SVG o immagine PNG."}},
        {"a PNG cut short",
         withMap("Norvanta.png", [](const fs::path& file) { WriteBytes(file, Png(1000, 100).substr(0, 60)); }),
         "none",
         // Qt's PNG reader says what libpng met before the program says what it means.
         {"libpng error: Read Error",
          "Norvanta.png: la mappa non si può leggere (Impossibile leggere i dati dell'immagine); salvala di nuovo "
          "come disegno SVG o immagine PNG."}},
        {"a folder",
         withMap("Norvanta.png", [](const fs::path& file) { fs::create_directory(file); }),
         "none",
         {"Norvanta.png: la mappa non è un file; metti al suo posto un disegno SVG o un'immagine PNG."}},
        // Opening a FIFO waits for a writer: the drawing's pictures are read only from ordinary files of its folder.
        {"a drawing whose pictures are a FIFO beside it and one elsewhere",
         [](const fs::path& folder) {
             Database(kFiftyPlaces)(folder);
             mkfifo((folder / "coda").c_str(), 0600);
             mkfifo((folder.parent_path() / (folder.filename().string() + "-coda")).c_str(), 0600);
             WriteBytes(folder / "Norvanta.svg",
                        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                        "width='100' height='100'><image width='50' height='50' xlink:href='coda'/>"
                        "<image width='50' height='50' xlink:href='" +
                            (folder.parent_path() / (folder.filename().string() + "-coda")).string() + "'/></svg>");
         },
         "454x454",
         {}},
        {"a drawing that would draw its elements a billion times",
         withMap("Norvanta.svg", [](const fs::path& file) { WriteBytes(file, UseChain(30, "")); }),
         "none",
         {"Norvanta.svg: la mappa non si può leggere (il disegno ripete i suoi elementi con <use> più di 1000000 "
          "volte); salvala di nuovo come disegno SVG o immagine PNG."}},
        {"a boundary file before a picture",
         [&](const fs::path& folder) {
             withMap("Norvanta.png", [](const fs::path& file) { WriteBytes(file, Png(1000, 100)); })(folder);
             fs::copy_file(fs::path(NORVANTA_GEO_MAPS) / "regions.geojson", folder / "Norvanta.geojson");
         },
         "drawn",
         {}},
        {"a Shapefile",
         [&](const fs::path& folder) {
             Database(kFiftyPlaces)(folder);
             for (const char* extension : {".shp", ".shx", ".dbf", ".prj"})
                 fs::copy_file(fs::path(NORVANTA_GEO_MAPS) / (std::string("regions") + extension),
                               folder / (std::string("Norvanta") + extension));
         },
         "drawn",
         {}},
        {"a GeoJSON file cut short",
         withMap("Norvanta.geojson",
                 [](const fs::path& file) { fs::copy_file(fs::path(NORVANTA_GEO_MAPS) / "broken.geojson", file); }),
         "none",
         {"Norvanta.geojson: la mappa non si può leggere (non è un GeoJSON valido (The JSON document has an improper "
          "structure: missing or superfluous commas, braces, missing keys, etc.))."}},
        {"a Shapefile cut short",
         [&](const fs::path& folder) {
             Database(kFiftyPlaces)(folder);
             for (const char* extension : {".shp", ".shx", ".dbf"})
                 fs::copy_file(fs::path(NORVANTA_GEO_MAPS) / (std::string("broken") + extension),
                               folder / (std::string("Norvanta") + extension));
         },
         "none",
         {"Norvanta.shp: la mappa non si può leggere (ha la forma 2 danneggiata (Error in fread() reading object of "
          "size 220 at offset 236 from .shp file))."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = RunOn(c.make);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.errors, c.errors);
        EXPECT_EQ(run.seen, std::vector<std::string>{"window \"Norvanta\" " + kFiftyCounts + " map=" + c.map});
    }
}

// Under a bound on its memory the program starts one thing at a time, on the main thread; under one it never
// reaches, it shows the window it shows without a bound, its drawing as the map, and the map's shapes are worked out
// on another thread while the window is open.
TEST(Map, IsTheSameUnderABoundOnMemoryThatIsNeverReached) {
    TempFolder folder;
    Database(kFiftyPlaces)(folder.Path());
    fs::copy_file(NORVANTA_DEMO_DRAWING, folder / "Norvanta.svg");
    constexpr std::int64_t kBeyondAnyAddressSpace = std::int64_t{1} << 40;  // KiB, a sanitizer's shadow included
    for (const std::int64_t kib : {std::int64_t{0}, kBeyondAnyAddressSpace}) {
        SCOPED_TRACE(kib == 0 ? "no bound" : "a bound never reached");
        const auto run = norvanta::test::RunProgram(folder.Path(), {}, {{"NORVANTA_TEST_CLOSE_AFTER", "500"}},
                                                    {.option = 'd', .kib = kib});
        EXPECT_FALSE(run.hung);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.errors, std::vector<std::string>{});
        EXPECT_EQ(run.seen, std::vector<std::string>{"window \"Norvanta\" " + kFiftyCounts + " map=500x454"});
    }
}

// The window closes while the map's shapes are still being worked out, on another thread, for minutes (two thousand
// nested named groups, each holding 2^17 elements drawn through <use>): the program ends at once all the same.
TEST(Map, ClosingTheWindowEndsTheProgramWhateverWorkIsUnderWay) {
    std::string nested;
    for (int i = 0; i < 2000; ++i) nested += "<g><title>G" + std::to_string(i) + "</title>";
    nested += "USE";
    for (int i = 0; i < 2000; ++i) nested += "</g>";
    TempFolder folder;
    Database(kFiftyPlaces)(folder.Path());
    WriteBytes(folder / "Norvanta.svg", UseChain(17, nested));
    // Closed a second after it is seen, once the work on the shapes has begun.
    const auto run = norvanta::test::RunProgram(folder.Path(), {}, {{"NORVANTA_TEST_CLOSE_AFTER", "1000"}});
    EXPECT_FALSE(run.hung);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.errors, std::vector<std::string>{});
    EXPECT_EQ(run.seen, std::vector<std::string>{"window \"Norvanta\" " + kFiftyCounts + " map=454x454"});
}

// norvanta FILE, started in another folder: the window shows FILE's places under FILE's name, and the map beside
// FILE, by FILE's own name before Norvanta's, a drawing before a picture. Qt's own options still go to Qt.
TEST(Arguments, OpenTheFileGivenWithTheMapBesideIt) {
    const auto places = [](const fs::path& folder) { MakeDatabase(folder / "Luoghi.mdb", kFiftyPlaces); };
    const auto write = [](const char* name, std::string bytes) {
        return [=](const fs::path& folder) { WriteBytes(folder / name, bytes); };
    };
    struct Case {
        const char* name;
        std::vector<Maker> make;             // in the file's folder
        bool relative;                       // FILE as a path from the folder the program starts in, else absolute
        std::vector<std::string> qtOptions;  // the first half before FILE, the rest after it
        std::string map;
    };
    const Case cases[] = {
        {"absolute, no map", {places}, false, {}, "none"},
        {"relative, no map", {places}, true, {}, "none"},
        {"its own drawing", {places, write("Luoghi.svg", Svg(200, 100))}, true, {}, "500x250"},
        {"its own picture", {places, write("Luoghi.png", Png(1000, 100))}, false, {}, "500x50"},
        {"its own drawing before its own picture",
         {places, write("Luoghi.png", Png(1000, 100)), write("Luoghi.svg", Svg(200, 100))},
         false,
         {},
         "500x250"},
        {"its own picture before Norvanta's drawing",
         {places, write("Luoghi.png", Png(1000, 100)), write("Norvanta.svg", Svg(100, 100))},
         true,
         {},
         "500x50"},
        {"Norvanta's drawing", {places, write("Norvanta.svg", Svg(100, 100))}, false, {}, "454x454"},
        {"Norvanta's picture", {places, write("Norvanta.png", Png(200, 100))}, true, {}, "500x250"},
        {"with Qt's options before and after",
         {places},
         false,
         {"-platform", "offscreen", "-style=fusion", "--reverse"},
         "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder home, elsewhere;
        for (const Maker& make : c.make) make(home.Path());
        const fs::path file = c.relative ? fs::relative(home / "Luoghi.mdb", elsewhere.Path()) : home / "Luoghi.mdb";
        std::vector<std::string> arguments(c.qtOptions.begin(), c.qtOptions.begin() + c.qtOptions.size() / 2);
        arguments.push_back(file.string());
        arguments.insert(arguments.end(), c.qtOptions.begin() + c.qtOptions.size() / 2, c.qtOptions.end());
        const auto run = norvanta::test::RunProgram(elsewhere.Path(), arguments);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.errors, std::vector<std::string>{});
        EXPECT_EQ(run.seen,
                  std::vector<std::string>{"window \"Luoghi.mdb - Norvanta\" " + kFiftyCounts + " map=" + c.map});
    }
}

TEST(Arguments, AFileThatCannotBeReadIsNamedAsGiven) {
    const TempFolder folder;
    const auto run = norvanta::test::RunProgram(folder.Path(), {"luoghi/Luoghi.mdb"});
    ExpectRefused(run, "luoghi/Luoghi.mdb: il file non esiste nella cartella " +
                           (fs::canonical(folder.Path()) / "luoghi").string() + "; controlla il nome e la cartella.");
}

// A CSV file given for a database is refused with the command that makes one of it.
TEST(Arguments, ACsvFileIsToldHowToBecomeADatabase) {
    const TempFolder folder;
    WriteBytes(folder / "luoghi.csv", "zona,regione,provincia,citta\nNord,Alpina,Ab,a\n");
    ExpectRefused(norvanta::test::RunProgram(folder.Path(), {"luoghi.csv"}),
                  "luoghi.csv: è un file di testo, non un database: se è un CSV di luoghi, fanne un database con "
                  "norvanta-mkdb luoghi.csv luoghi.mdb, poi apri luoghi.mdb.");
}

// --help and --version answer on standard output; a command line the program does not take is answered on
// standard error with the usage, and status 2; neither opens a window.
TEST(Arguments, AreAnsweredOnTheTerminalWithoutAWindow) {
    const std::vector<std::string> usage{"uso: norvanta [FILE]", "     norvanta --help | --version"};
    struct Case {
        std::vector<std::string> arguments;
        int exitStatus;
        std::vector<std::string> firstLines;  // of standard output
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {{"--help"}, 0, usage, {}},
        {{"Luoghi.mdb", "-h"}, 0, usage, {}},
        {{"--version"}, 0, {"norvanta " NORVANTA_VERSION}, {}},
        {{"--bogus"},
         2,
         {},
         {"norvanta: opzione sconosciuta --bogus (norvanta --help elenca le opzioni).", usage[0], usage[1]}},
        {{"a.mdb", "b.mdb"},
         2,
         {},
         {"norvanta: più di un file (a.mdb, b.mdb): se ne apre uno alla volta.", usage[0], usage[1]}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const TempFolder folder;
        const auto run = norvanta::test::RunProgram(folder.Path(), c.arguments);
        EXPECT_EQ(run.exitStatus, c.exitStatus);
        EXPECT_EQ(run.errors, c.errors);
        const std::size_t shown = std::min(run.seen.size(), c.firstLines.size());
        EXPECT_EQ(std::vector<std::string>(run.seen.begin(), run.seen.begin() + shown), c.firstLines);
        if (c.firstLines.empty()) {
            EXPECT_EQ(run.seen, std::vector<std::string>{});
        }
    }
}

// The program speaks the language the desktop asks for, in its message box and on standard error, in its help and
// its usage: Italian for an Italian or a C locale, English for an English one or where LANGUAGE asks for it.
TEST(Language, FollowsTheDesktop) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;
        std::string missing;  // with {folder} for the folder
        std::string help;     // the first line
        std::string unknown;  // what an unknown option is answered with
    };
    const std::string italian =
        "Norvanta.mdb: il file non esiste nella cartella {folder}; controlla il nome e la cartella.";
    const std::string english =
        "Norvanta.mdb: the file does not exist in the folder {folder}; check the name and the folder.";
    const Case cases[] = {
        {"the C locale",
         {},
         italian,
         "uso: norvanta [FILE]",
         "norvanta: opzione sconosciuta --bogus (norvanta --help elenca le opzioni)."},
        {"an Italian locale",
         {{"LANG", "it_IT.UTF-8"}},
         italian,
         "uso: norvanta [FILE]",
         "norvanta: opzione sconosciuta --bogus (norvanta --help elenca le opzioni)."},
        {"an English locale",
         {{"LANG", "en_GB.UTF-8"}},
         english,
         "usage: norvanta [FILE]",
         "norvanta: unknown option --bogus (norvanta --help lists the options)."},
        {"English first in LANGUAGE",
         {{"LANGUAGE", "de:en"}, {"LANG", "it_IT.UTF-8"}},
         english,
         "usage: norvanta [FILE]",
         "norvanta: unknown option --bogus (norvanta --help lists the options)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder folder;
        std::string missing = c.missing;
        missing.replace(missing.find("{folder}"), 8, fs::canonical(folder.Path()).string());
        ExpectRefused(norvanta::test::RunProgram(folder.Path(), {}, c.environment), missing);
        const auto help = norvanta::test::RunProgram(folder.Path(), {"--help"}, c.environment);
        ASSERT_FALSE(help.seen.empty());
        EXPECT_EQ(help.seen.front(), c.help);
        const auto unknown = norvanta::test::RunProgram(folder.Path(), {"--bogus"}, c.environment);
        ASSERT_FALSE(unknown.errors.empty());
        EXPECT_EQ(unknown.errors.front(), c.unknown);
    }
}

// A genuine Access file put in place of Norvanta.mdb opens as our own does, read-only, leaving no lock file; a
// damaged one is refused like any other. (The helper that reads it lies beside the program in the build folder.)
TEST(AccessFile, OpensTheWindowOnItsPlacesOrIsRefused) {
    struct Case {
        const char* name;
        const char* fixture;
        bool readOnly;
        std::string seen;
    };
    const Case cases[] = {
        {"Jet 4", "placesB_V2000.mdb", false,
         "window \"Norvanta\" cmbZona=3 cmbRegione=4 cmbProvincia=12 cmbCitta=12 map=none"},
        {"Jet 4, read-only in a read-only folder", "placesB_V2000.mdb", true,
         "window \"Norvanta\" cmbZona=3 cmbRegione=4 cmbProvincia=12 cmbCitta=12 map=none"},
        {"ACE", "places_V2007.accdb", false,
         "window \"Norvanta\" cmbZona=3 cmbRegione=3 cmbProvincia=3 cmbCitta=11 map=none"},
        {"a query with no rows", "empty_V2000.mdb", false,
         "window \"Norvanta\" cmbZona=0 cmbRegione=0 cmbProvincia=0 cmbCitta=0 map=none"},
        {"cut in the middle of a page", "broken_truncated_V2000.mdb", false,
         "message box \"Norvanta\": Norvanta.mdb: il file Access è danneggiato: è lungo 95208 byte, che non sono un "
         "numero intero di pagine da 4096 byte, forse è stato troncato."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path fixture = fs::path(NORVANTA_ACCESS_FIXTURES) / c.fixture;
        if (!fs::exists(fixture)) GTEST_SKIP() << "the Access test file " << fixture.string() << " is not there";
        const auto run = RunOn([&](const fs::path& folder) {
            fs::copy_file(fixture, folder / "Norvanta.mdb");
            if (c.readOnly) {
                fs::permissions(folder / "Norvanta.mdb", fs::perms::all, fs::perm_options::remove);
                fs::permissions(folder / "Norvanta.mdb", fs::perms::owner_read, fs::perm_options::add);
                fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                                fs::perm_options::remove);
            }
        });
        EXPECT_FALSE(run.hung);
        EXPECT_EQ(run.seen, std::vector<std::string>{c.seen});
        EXPECT_EQ(run.exitStatus, c.seen.starts_with("window") ? 0 : 1);
    }
}

// A union query as qryPrgmTutte (placesB_V2000.mdb's places of two regions) fills the window as a select does.
TEST(AccessFile, AUnionAsThePlacesQueryOpensTheWindow) {
    const fs::path fixture = fs::path(NORVANTA_ACCESS_FIXTURES) / "placesB_V2000.mdb";
    if (!fs::exists(fixture)) GTEST_SKIP() << "the Access test file " << fixture.string() << " is not there";
    const auto run = RunOn([&](const fs::path& folder) {
        norvanta::support::WriteUnionPlacesFile(fixture, folder / "Norvanta.mdb",
                                                "SELECT * FROM UnionQuery WHERE col3 = 'Piemonte'",
                                                "SELECT * FROM UnionQuery WHERE col3 = 'Umbria'");
    });
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.seen, std::vector<std::string>{
                            "window \"Norvanta\" cmbZona=2 cmbRegione=2 cmbProvincia=6 cmbCitta=6 map=none"});
}

// The rows of an Access file are kept in the person's cache folder, and the next start shows the same places.
TEST(AccessFile, IsOpenedAgainFromTheRowsKeptAtItsFirstOpening) {
    const fs::path fixture = fs::path(NORVANTA_ACCESS_FIXTURES) / "placesB_V2000.mdb";
    if (!fs::exists(fixture)) GTEST_SKIP() << "the Access test file " << fixture.string() << " is not there";
    const TempFolder folder, cache;
    fs::copy_file(fixture, folder / "Norvanta.mdb");
    const std::map<std::string, std::string> environment{{"XDG_CACHE_HOME", cache.Path().string()}};
    const std::vector<std::string> seen{
        "window \"Norvanta\" cmbZona=3 cmbRegione=4 cmbProvincia=12 cmbCitta=12 map=none"};
    EXPECT_EQ(norvanta::test::RunProgram(folder.Path(), {}, environment).seen, seen);
    ASSERT_TRUE(fs::is_directory(cache / "norvanta"));
    const std::vector<fs::path> kept = EntriesIn(cache / "norvanta");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(norvanta::test::RunProgram(folder.Path(), {}, environment).seen, seen);
    // A FIFO in the kept rows' place is passed over, not waited on, and replaced.
    fs::remove(kept.front());
    ASSERT_EQ(mkfifo(kept.front().c_str(), 0600), 0);
    EXPECT_EQ(norvanta::test::RunProgram(folder.Path(), {}, environment).seen, seen);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(kept.front())));
}

// What the program keeps in the person's cache folder is its own: the folder is made for its owner alone, and an
// entry replaced by a link to a file of the person's, or by a FIFO, is neither written through nor waited on: the
// next start replaces it. (The window is closed a second after it is seen, once the map's picture is kept.)
TEST(Cache, AKeptMapReplacedByALinkOrAFifoIsReplacedInTurn) {
    const TempFolder folder, cache;
    Database(kFiftyPlaces)(folder.Path());
    fs::copy_file(NORVANTA_DEMO_DRAWING, folder / "Norvanta.svg");
    const std::map<std::string, std::string> environment{{"XDG_CACHE_HOME", cache.Path().string()},
                                                         {"NORVANTA_TEST_CLOSE_AFTER", "1000"}};
    const std::vector<std::string> seen{"window \"Norvanta\" " + kFiftyCounts + " map=500x454"};
    EXPECT_EQ(norvanta::test::RunProgram(folder.Path(), {}, environment).seen, seen);
    EXPECT_EQ(fs::status(cache / "norvanta").permissions(), fs::perms::owner_all);
    const std::vector<fs::path> kept = EntriesIn(cache / "norvanta");
    ASSERT_EQ(kept.size(), 1u);
    const fs::path mine = folder / "mine.txt";
    WriteBytes(mine, "the person's own");
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "a link to a file of the person's" : "a FIFO");
        fs::remove(kept.front());
        if (link)
            fs::create_symlink(mine, kept.front());
        else
            ASSERT_EQ(mkfifo(kept.front().c_str(), 0600), 0);
        const auto run = norvanta::test::RunProgram(folder.Path(), {}, environment);
        EXPECT_FALSE(run.hung);
        EXPECT_EQ(run.seen, seen);
        EXPECT_EQ(ReadBytes(mine), "the person's own");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(kept.front())));
    }
}

// A writer that keeps the database open in WAL mode, with its last rows only in -wal, while the program runs.
class LiveWriter {
public:
    explicit LiveWriter(const fs::path& file) {
        sqlite3* opened = nullptr;
        const int rc = sqlite3_open(file.c_str(), &opened);
        mDb.reset(opened);
        if (rc != SQLITE_OK ||
            sqlite3_exec(mDb.get(), "PRAGMA wal_autocheckpoint = 0; INSERT INTO t SELECT i + 50 FROM t;", nullptr,
                         nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error("the live writer failed");
    }

private:
    norvanta::sqlite::Connection mDb;
};

TEST(ReadOnly, EveryRowIsReadAndNothingIsWritten) {
    const std::string fifty = kFiftyCounts + " map=none";
    const std::string hundred = "cmbZona=5 cmbRegione=10 cmbProvincia=20 cmbCitta=100 map=none";
    const auto readOnly = [](const Maker& make, const fs::path& entry) {
        return [=](const fs::path& folder) {
            make(folder);
            fs::permissions(folder / entry, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
        };
    };
    struct Case {
        const char* name;
        Maker make;
        std::string window;
    };
    const Case cases[] = {
        {"rollback journal", Database(kFiftyPlaces), fifty},
        {"WAL, closed cleanly", Database("PRAGMA journal_mode = WAL;" + kFiftyPlaces), fifty},
        {"WAL, last rows only in -wal", WalWithRowsInWal, hundred},
        {"read-only file", readOnly(Database(kFiftyPlaces), "Norvanta.mdb"), fifty},
        {"read-only folder, WAL closed cleanly", readOnly(Database("PRAGMA journal_mode = WAL;" + kFiftyPlaces), "."),
         fifty},
        {"read-only folder, last rows only in -wal", readOnly(WalWithRowsInWal, "."), hundred},
        {"a link to a WAL database whose last rows are only in its -wal",
         [](const fs::path& folder) {
             WalWithRowsInWal(folder);
             for (const char* suffix : {"", "-wal", "-shm"})
                 fs::rename(folder / ("Norvanta.mdb" + std::string(suffix)),
                            folder / ("real.db" + std::string(suffix)));
             fs::create_symlink("real.db", folder / "Norvanta.mdb");
         },
         hundred},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = RunOn(c.make);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.errors, std::vector<std::string>{});
        EXPECT_EQ(run.seen, std::vector<std::string>{"window \"Norvanta\" " + c.window});
    }
    SCOPED_TRACE("WAL, with a writer at work");
    TempFolder folder;
    Database("PRAGMA journal_mode = WAL;" + kFiftyPlaces)(folder.Path());
    LiveWriter writer(folder / "Norvanta.mdb");
    const auto before = norvanta::test::Snapshot(folder.Path());
    const auto run = norvanta::test::RunProgram(folder.Path());
    EXPECT_EQ(norvanta::test::Differences(before, norvanta::test::Snapshot(folder.Path())), "");
    EXPECT_EQ(run.seen, std::vector<std::string>{"window \"Norvanta\" " + hundred});
}

}  // namespace
