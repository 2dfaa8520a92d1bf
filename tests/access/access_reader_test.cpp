// Genuine Access files read the way the program reads them: through the helper process, which gets the open file
// and answers on a pipe. The place files give exactly their rows; every query outside the subset, a damaged file
// and a file that is no Access database are refused with a message naming the file and the cause; nothing in the
// file's folder changes, read-only as it may be; and a helper that crashes, hangs or answers garbage ends as a
// LoadError too (fake_access_reader.cpp plays those helpers).
#include "platform/access/access_reader.h"
#include "data/load_error.h"
#include "platform/access/helper_limits.h"
#include "platform/access/kept_reply.h"
#include "platform/access/reply.h"
#include "platform/place_file/place_file.h"
#include "support/child_process.h"
#include "support/grown_places_file.h"
#include "support/jet4_bytes.h"
#include "support/temp_folder.h"
#include "support/union_places_file.h"
#include "tests/access/fixtures.h"
#include "tests/app/folder_snapshot.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>

namespace {

namespace fs = std::filesystem;
using norvanta::data::PlaceRow;
using norvanta::support::TempFolder;
using norvanta::test::AccessFixture;

const fs::path kReader = NORVANTA_ACCESS_READER;
const fs::path kFakeReader = NORVANTA_FAKE_READER;
constexpr std::optional<std::string> N = std::nullopt;

// A descriptor opened read-only, closed at the end of the scope.
class OpenFile {
public:
    explicit OpenFile(const fs::path& file) : mFd(open(file.c_str(), O_RDONLY | O_CLOEXEC)) {
        if (mFd < 0) throw std::runtime_error("cannot open " + file.string());
    }
    ~OpenFile() { close(mFd); }
    int Fd() const { return mFd; }

private:
    int mFd;
};

std::vector<PlaceRow> Read(const fs::path& file, const std::string& query = "qryPrgmTutte",
                           const fs::path& helper = kReader,
                           std::optional<std::chrono::milliseconds> deadline = std::nullopt,
                           const fs::path& kept = {}) {
    const OpenFile open(file);
    norvanta::data::RowCollector rows;
    norvanta::access::ReadPlaceRows(open.Fd(), "Norvanta.mdb", query, rows, helper, deadline, kept);
    return rows.TakeRows();
}

// The message of the LoadError that reading file gives, or a note that it gave none.
std::string Failure(const fs::path& file, const std::string& query = "qryPrgmTutte", const fs::path& helper = kReader,
                    std::optional<std::chrono::milliseconds> deadline = std::nullopt, const fs::path& kept = {}) {
    try {
        const auto rows = Read(file, query, helper, deadline, kept);
        return "no failure: " + std::to_string(rows.size()) + " rows";
    } catch (const norvanta::data::LoadError& error) {
        return error.what();
    }
}

TEST(AccessReader, ReadsThePlaceFilesRows) {
    struct Case {
        const char* file;
        std::vector<PlaceRow> rows;
    };
    const Case cases[] = {
        {"placesB_V2000.mdb",
         {{N, "Valle d'Aosta/Vallée d'Aoste", "Aosta", "Courmayeur"},
          {"Nord-Ovest", "Piemonte", "Asti", "Asti"},
          {"Nord-Est", "Emilia-Romagna", "Bologna", "Imola"},
          {"Nord-Ovest", "Piemonte", "Cuneo", "Alba"},
          {"Nord-Est", "Emilia-Romagna", "Ferrara", "Comacchio"},
          {"Nord-Est", "Emilia-Romagna", "Forlì-Cesena", "Forlì"},
          {"Nord-Ovest", "Piemonte", "Novara", "Novara"},
          {"Centro", "Umbria", "Perugia", "Città di Castello"},
          {"Nord-Est", "Emilia-Romagna", "Reggio nell'Emilia", "Reggio nell'Emilia"},
          {"Nord-Est", "Emilia-Romagna", "Rimini", N},
          {"Centro", "Umbria", "Terni", "Orvieto"},
          {"Nord-Ovest", "Piemonte", "Torino", "Ivrea"}}},
        // Ordered by column 3 alone; within a key, columns 1 to 4 are the same in every row.
        {"places_V2007.accdb",
         {{"Centro", "Umbria", "bazz", "bazz"},
          {"Centro", "Umbria", "bazz", "bazz"},
          {"Centro", "Umbria", "bazz", "bazz"},
          {"Centro", "Umbria", "bazz", "bazz"},
          {"Nord-Est", "Emilia-Romagna", "buzz", "buzz"},
          {"Nord-Est", "Emilia-Romagna", "buzz", "buzz"},
          {"Nord-Est", "Emilia-Romagna", "buzz", "buzz"},
          {"Nord-Est", "Emilia-Romagna", "buzz", "buzz"},
          {"Nord-Ovest", "Valle d'Aosta/Vallée d'Aoste", "foo", "foo"},
          {"Nord-Ovest", "Valle d'Aosta/Vallée d'Aoste", "foo", "foo"},
          {"Nord-Ovest", "Valle d'Aosta/Vallée d'Aoste", "foo", "foo"}}},
        {"empty_V2000.mdb", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto path = AccessFixture(c.file);
        SKIP_WITHOUT_FIXTURE(path);
        EXPECT_EQ(Read(path), c.rows);
    }
}

// placesB_V2000.mdb made into a file whose qryPrgmTutte is a union of the places of two regions, which its parts
// pick by their names, or by Access's own arithmetic (halves rounded to even, Asc in code page 1252); and unions that
// are refused, naming the query: of parts of different widths, and with a Mid that Access refuses.
TEST(AccessReader, RunsAUnionAsThePlacesQuery) {
    const auto places = AccessFixture("placesB_V2000.mdb");
    SKIP_WITHOUT_FIXTURE(places);
    const TempFolder folder;
    const std::string piemonte = "SELECT * FROM UnionQuery WHERE col3 = 'Piemonte'";
    const std::pair<std::string, std::string> unions[] = {
        {piemonte, "SELECT * FROM UnionQuery WHERE col3 = 'Umbria'"},
        {"SELECT * FROM UnionQuery WHERE col3='Piemonte' And CInt(2.5)=2 And Round(0.125,2)=0.12",
         "SELECT * FROM UnionQuery WHERE Asc(col3)=85"},
    };
    for (const auto& [first, second] : unions) {
        SCOPED_TRACE(first + " UNION " + second);
        norvanta::support::WriteUnionPlacesFile(places, folder / "union.mdb", first, second);
        auto rows = Read(folder / "union.mdb");
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, (std::vector<PlaceRow>{{"Centro", "Umbria", "Perugia", "Città di Castello"},
                                               {"Centro", "Umbria", "Terni", "Orvieto"},
                                               {"Nord-Ovest", "Piemonte", "Asti", "Asti"},
                                               {"Nord-Ovest", "Piemonte", "Cuneo", "Alba"},
                                               {"Nord-Ovest", "Piemonte", "Novara", "Novara"},
                                               {"Nord-Ovest", "Piemonte", "Torino", "Ivrea"}}));
    }
    const std::pair<std::string, std::string> refused[] = {
        {"SELECT col1 FROM UnionQuery",
         "Norvanta.mdb: la query \"qryPrgmTutte\" unisce SELECT con un numero diverso di colonne (6 e 1)."},
        {"SELECT * FROM UnionQuery WHERE Mid(col3,0)='x'",
         "Norvanta.mdb: la query \"qryPrgmTutte\" non si può eseguire (Mid: inizio minore di 1)."},
    };
    for (const auto& [second, message] : refused) {
        norvanta::support::WriteUnionPlacesFile(places, folder / "refused.mdb", piemonte, second);
        EXPECT_EQ(Failure(folder / "refused.mdb"), message);
    }
}

// Where the place query has columns 5 and 6 named latitude and longitude, they are where the place is, as in our own
// format: numbers or texts of degrees, both or neither; coordinates our format refuses refuse the query, naming the
// place. Columns named otherwise are no coordinates.
TEST(AccessReader, ColumnsFiveAndSixAreWhereThePlaceIs) {
    const auto places = AccessFixture("placesB_V2000.mdb");
    SKIP_WITHOUT_FIXTURE(places);
    const TempFolder folder;
    // Table1 holds the regions: their code, zone and name.
    norvanta::support::WriteUnionPlacesFile(
        places, folder / "located.mdb",
        "SELECT col1,col2,col3,'A','A',44.9 AS Latitude,'8.2' AS Longitude FROM Table1 WHERE col3='Piemonte'",
        "SELECT col1,col2,col3,'x','y',Null,Null FROM Table1");
    std::vector<PlaceRow> located, elsewhere;
    for (const PlaceRow& row : Read(folder / "located.mdb")) (row.where ? located : elsewhere).push_back(row);
    PlaceRow asti{"Nord-Ovest", "Piemonte", "A", "A"};
    asti.where = norvanta::data::Coordinates{44.9, 8.2};
    EXPECT_EQ(located, std::vector<PlaceRow>{asti});
    EXPECT_GT(elsewhere.size(), 1u);

    // Columns 5 and 6 named otherwise are none of the places': a query may give more columns than it reads.
    const std::string other = "SELECT col1,col2,col3,'x','y',91,'nord' FROM Table1";
    norvanta::support::WriteUnionPlacesFile(places, folder / "other.mdb", other, other);
    const std::vector<PlaceRow> rows = Read(folder / "other.mdb");
    EXPECT_FALSE(rows.empty());
    EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const PlaceRow& row) { return row.where.has_value(); }));

    const std::string offTheEarth =
        "coordinate che non sono una latitudine tra -90 e 90 e una longitudine tra -180 e 180";
    const std::pair<std::string, std::string> refused[] = {
        {"91,0", offTheEarth},
        {"45.5,Null", offTheEarth},
        {"'nord',9", "una coordinata che non è un numero (\"nord\")"},
    };
    for (const auto& [where, cause] : refused) {
        SCOPED_TRACE(where);
        // Both parts alike but for the names of the first: the union gives each region once, every one of them with
        // these coordinates.
        const std::string part = "SELECT col1,col2,col3,'x','y'," + where + " FROM Table1";
        const auto comma = where.find(',');
        const std::string named = "SELECT col1,col2,col3,'x','y'," + where.substr(0, comma) + " AS latitudine," +
                                  where.substr(comma + 1) + " AS longitudine FROM Table1";
        norvanta::support::WriteUnionPlacesFile(places, folder / "refused.mdb", named, part);
        EXPECT_EQ(Failure(folder / "refused.mdb"),
                  "Norvanta.mdb: la query \"qryPrgmTutte\" dà al luogo 1 " + cause + ".");
    }
}

// A place query the reader plans itself: its ORDER BY, by province, holds the cities of one province alike, and
// they come as the file's table of cities keeps them, Aosta's own first, then those added in the order added.
TEST(AccessReader, GivesRowsAlikeInTheOrderByInTheOrderOfTheirTables) {
    const auto places = AccessFixture("placesB_V2000.mdb");
    SKIP_WITHOUT_FIXTURE(places);
    const TempFolder folder;
    norvanta::support::WriteGrownPlacesFile(places, folder / "grown.mdb", 60);
    std::vector<PlaceRow> aosta;
    for (const PlaceRow& row : Read(folder / "grown.mdb"))
        if (row[2] == "Aosta") aosta.push_back(row);
    const std::optional<std::string> region = "Valle d'Aosta/Vallée d'Aoste";
    EXPECT_EQ(aosta, (std::vector<PlaceRow>{{N, region, "Aosta", "Courmayeur"},
                                            {N, region, "Aosta", "Comune 000012"},
                                            {N, region, "Aosta", "Comune 000024"},
                                            {N, region, "Aosta", "Comune 000036"},
                                            {N, region, "Aosta", "Comune 000048"}}));
}

TEST(AccessReader, RefusesEveryQueryOutsideTheSubsetInEveryVersion) {
    const std::string notRun = ", che il programma non esegue: esegue solo query di selezione e di unione.";
    const std::pair<const char*, std::string> kinds[] = {
        {"CrosstabQuery", "a campi incrociati (TRANSFORM ... PIVOT)"},
        {"UpdateQuery", "di aggiornamento (UPDATE)"},
        {"AppendQuery", "di accodamento (INSERT INTO)"},
        {"DeleteQuery", "di eliminazione (DELETE)"},
        {"MakeTableQuery", "di creazione tabella (SELECT ... INTO)"},
        {"PassthroughQuery", "pass-through (SQL mandato a un server ODBC)"},
        {"DataDefinitionQuery", "di definizione dei dati (CREATE, ALTER, DROP)"},
    };
    for (const char* file : {"queryTestV1997.mdb", "queryTestV2000.mdb", "queryTestV2003.mdb", "queryTestV2007.accdb",
                             "queryTestV2010.accdb"}) {
        const auto path = AccessFixture(std::string("originals/") + file);
        SKIP_WITHOUT_FIXTURE(path);
        for (const auto& [query, kind] : kinds) {
            SCOPED_TRACE(std::string(file) + " " + query);
            EXPECT_EQ(Failure(path, query),
                      "Norvanta.mdb: la query \"" + std::string(query) + "\" è una query " + kind + notRun);
        }
    }
}

TEST(AccessReader, RefusesNorthwindsQueriesOutsideTheSubsetSayingWhy) {
    const auto path = AccessFixture("originals/nwind.mdb");
    SKIP_WITHOUT_FIXTURE(path);
    const std::pair<const char*, std::string> cases[] = {
        {"Products Above Average Price",
         "la query \"Products Above Average Price\" contiene una sottoquery (SELECT dentro un'espressione), che il "
         "programma non esegue"},
        {"Employee Sales by Country",
         "la query \"Employee Sales by Country\" chiede dei parametri (Beginning Date, Ending Date), e il programma "
         "non "
         "chiede valori a nessuno"},
        {"Invoices Filter",
         "la query \"Invoices Filter\" chiede un valore a una maschera o a un report "
         "((((Invoices.OrderID)=[Forms]![Orders]![OrderID]))), e il programma non chiede valori a nessuno"},
        {"Customers", "la query \"Customers\" non esiste"},
        {"Sales by Category", "la query \"Sales by Category\" ha meno di 5 colonne"},
    };
    for (const auto& [query, cause] : cases) {
        SCOPED_TRACE(query);
        EXPECT_EQ(Failure(path, query), "Norvanta.mdb: " + cause + ".");
    }
}

TEST(AccessReader, RefusesADamagedFileOrOneThatIsNoAccessDatabase) {
    const auto truncated = AccessFixture("broken_truncated_V2000.mdb");
    const auto places = AccessFixture("placesB_V2000.mdb");
    SKIP_WITHOUT_FIXTURE(truncated);
    SKIP_WITHOUT_FIXTURE(places);
    const TempFolder folder;
    const auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return folder / name;
    };
    const std::string placeBytes = norvanta::test::FileBytes(places);
    struct Case {
        const char* name;
        fs::path file;
        std::string message;
    };
    const Case cases[] = {
        {"the fixture cut in the middle of a page", truncated,
         "Norvanta.mdb: il file Access è danneggiato: è lungo 95208 byte, che non sono un numero intero di pagine da "
         "4096 byte, forse è stato troncato."},
        {"a place file cut after its first 32 pages", write("cut.mdb", placeBytes.substr(0, 32 * 4096)),
         "Norvanta.mdb: il file Access è danneggiato: un testo della tabella \"MSysQueries\" non si legge per "
         "intero."},
        {"an empty file", write("empty.mdb", ""), "Norvanta.mdb: il file è vuoto."},
        {"a SQLite database", write("sqlite.mdb", "SQLite format 3" + std::string(4096, '\0')),
         "Norvanta.mdb: non è un database Access (né Jet né ACE)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Failure(c.file), c.message);
    }
}

// Zeroing any one page of a place file, as a failing disk or a careless copy may, gives the file's own rows or a
// refusal: never other rows (a WHERE read back empty, a page that claims rows it does not hold).
TEST(AccessReader, ADamagedPageGivesTheFilesRowsOrARefusalNeverOthers) {
    const TempFolder folder;
    for (const auto& [name, pageBytes] : {std::pair{"placesB_V2000.mdb", 4096}, std::pair{"places_V2007.accdb", 4096},
                                          std::pair{"empty_V2000.mdb", 4096}}) {
        const auto path = AccessFixture(name);
        SKIP_WITHOUT_FIXTURE(path);
        const std::string bytes = norvanta::test::FileBytes(path);
        auto rows = Read(path);
        std::sort(rows.begin(), rows.end());
        for (size_t page = 0; page < bytes.size() / pageBytes; ++page) {
            SCOPED_TRACE(std::string(name) + " page " + std::to_string(page));
            std::string damaged = bytes;
            damaged.replace(page * pageBytes, pageBytes, pageBytes, '\0');
            std::ofstream(folder / "damaged.mdb", std::ios::binary | std::ios::trunc) << damaged;
            try {
                auto read = Read(folder / "damaged.mdb");
                std::sort(read.begin(), read.end());
                EXPECT_EQ(read, rows);
            } catch (const norvanta::data::LoadError&) {
                // a refusal, which says what it can
            }
        }
    }
}

// Damage that libmdb reads through without a word, each in a place file where it once gave other places or the
// wrong cause, or where it reads a table's rows as libmdb does; the pages named are where placesB_V2000.mdb,
// places_V2007.accdb and Northwind keep what is damaged.
TEST(AccessReader, DamageThatLibmdbReadsThroughIsCalledDamage) {
    const auto placesB = AccessFixture("placesB_V2000.mdb");
    const auto places2007 = AccessFixture("places_V2007.accdb");
    const auto northwind = AccessFixture("originals/nwind.mdb");
    SKIP_WITHOUT_FIXTURE(placesB);
    SKIP_WITHOUT_FIXTURE(places2007);
    SKIP_WITHOUT_FIXTURE(northwind);
    constexpr size_t kJet3Page = 2048;
    using norvanta::support::jet4::Get;
    using norvanta::support::jet4::kPage;
    using norvanta::support::jet4::Put;
    struct Case {
        const char* name;
        fs::path file;
        const char* query;
        std::function<void(std::string&)> damage;
        std::string cause;
    };
    const std::string damaged = "Norvanta.mdb: il file Access è danneggiato: ";
    const Case cases[] = {
        {"the page of a query's WHERE read back empty", places2007, "qryPrgmTutte",
         [&](std::string& bytes) { bytes.replace(43 * kPage, kPage, kPage, '\0'); },
         damaged + "un testo della tabella \"MSysQueries\" non si legge per intero."},
        {"a page of the cities' table claiming 65535 rows", placesB, "qryPrgmTutte",
         [&](std::string& bytes) { bytes[44 * kPage + 12] = bytes[44 * kPage + 13] = '\xFF'; },
         damaged + "una pagina della tabella \"Table2\" dice di avere più righe di quante ne tenga."},
        // libmdb reads the first row of each page of a table but its first whatever the page's count says.
        {"the only page of the zones' table claiming no rows", placesB, "qryPrgmTutte",
         [&](std::string& bytes) { bytes[43 * kPage + 12] = bytes[43 * kPage + 13] = '\0'; },
         damaged + "la tabella \"Table1\" non si legge per intero (0 righe su 6)."},
        {"the second of Northwind's pages of customers claiming no rows", northwind, "Customers and Suppliers by City",
         [&](std::string& bytes) { bytes[80 * kJet3Page + 8] = bytes[80 * kJet3Page + 9] = '\0'; },
         damaged + "la tabella \"Customers\" non si legge per intero (77 righe su 91)."},
        {"the catalog's definition swapped with another table's", placesB, "qryPrgmTutte",
         [&](std::string& bytes) {
             const std::string catalog = bytes.substr(2 * kPage, kPage);
             bytes.replace(2 * kPage, kPage, bytes, 5 * kPage, kPage);
             bytes.replace(5 * kPage, kPage, catalog);
         },
         damaged + "il suo catalogo (MSysObjects) non si legge."},
        {"a long value whose pieces come back on themselves", placesB, "UnionQuery",
         [&](std::string& bytes) {
             // The union's first part: its header in MSysQueries (page 40) says "kept on one page, row 15 of page
             // 39"; made "kept in pieces", the row's first bytes, the place of the next piece, point at itself.
             const size_t header = 40 * kPage + 2956;
             const uint32_t place = Get(bytes, header + 4, 4);
             Put(bytes, header, Get(bytes, header, 4) & 0x3FFFFFFF, 4);
             const size_t row = 39 * kPage + (Get(bytes, 39 * kPage + 14 + 2 * 15, 2) & 0x1FFF);
             Put(bytes, row, place, 4);
         },
         damaged + "un testo della tabella \"MSysQueries\" non si legge per intero."},
    };
    const TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = norvanta::test::FileBytes(c.file);
        c.damage(bytes);
        std::ofstream(folder / "damaged.mdb", std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_EQ(Failure(folder / "damaged.mdb", c.query), c.cause);
    }
}

TEST(AccessReader, ReadsAReadOnlyFileInAReadOnlyFolderAndChangesNothing) {
    const auto places = AccessFixture("placesB_V2000.mdb");
    SKIP_WITHOUT_FIXTURE(places);
    const TempFolder folder;
    fs::copy_file(places, folder / "Norvanta.mdb");
    fs::permissions(folder / "Norvanta.mdb", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    const auto before = norvanta::test::Snapshot(folder.Path());

    EXPECT_EQ(Read(folder / "Norvanta.mdb").size(), 12u);
    EXPECT_EQ(Failure(folder / "Norvanta.mdb", "CrosstabQuery"),
              "Norvanta.mdb: la query \"CrosstabQuery\" è una query a campi incrociati (TRANSFORM ... PIVOT), che il "
              "programma non esegue: esegue solo query di selezione e di unione.");

    // No lock file (Norvanta.ldb), no other file, the same bytes and times.
    EXPECT_EQ(norvanta::test::Differences(before, norvanta::test::Snapshot(folder.Path())), "");
    fs::permissions(folder.Path(), fs::perms::owner_all);
}

TEST(AccessReader, AHelperThatMisbehavesEndsAsALoadError) {
    const auto file = AccessFixture("placesB_V2000.mdb");
    const fs::path anyFile = fs::exists(file) ? file : fs::path("/dev/null");
    const std::string reader = "Norvanta.mdb: il programma che legge i file Access ";
    // A short deadline for the helpers that hang; the others have the usual one, so that a slow, busy machine
    // (a flood of tens of megabytes takes a while under a sanitizer) still sees what they do.
    const auto deadline = [](const std::string& mode) {
        return mode.find("hang") != std::string::npos ? std::optional(std::chrono::milliseconds(300)) : std::nullopt;
    };
    struct Case {
        const char* mode;
        std::string message;
    };
    const Case cases[] = {
        {"crash", reader + "si è interrotto (SIGSEGV, accesso a memoria non valida): il file è forse danneggiato."},
        {"abort", reader + "si è interrotto (SIGABRT, interruzione): il file è forse danneggiato."},
        {"hang", reader + "non ha finito entro 300 millisecondi ed è stato fermato: il file è forse danneggiato."},
        {"half a reply, then hang",
         reader + "non ha finito entro 300 millisecondi ed è stato fermato: il file è forse danneggiato."},
        {"exit 3", reader + "è terminato con il codice 3 senza rispondere."},
        {"garbage",
         reader + "ha dato una risposta non valida: la risposta non comincia come una risposta del lettore."},
        {"rows, then garbage", reader + "ha dato una risposta non valida: la risposta continua dopo la fine."},
        {"a name too long",
         reader + "ha dato una risposta non valida: la risposta dà un nome di 1000001 byte, più dei 1000000 che il "
                  "programma legge."},
        {"flood", reader + "ha risposto con più di " +
                      std::to_string(norvanta::access::MaxReplyBytes(anyFile == file ? fs::file_size(file) : 0) >> 20) +
                      " MB ed è stato fermato."},
        {"a refusal", "Norvanta.mdb: la query \"a refusal\" non esiste."},
        // Rows are taken as they come: a refusal or a crash after some voids them, and how the helper ended is
        // said before what its reply was.
        {"rows, then a refusal",
         "Norvanta.mdb: la query \"rows, then a refusal\" non si può eseguire (out of memory)."},
        {"garbage, then crash",
         reader + "si è interrotto (SIGSEGV, accesso a memoria non valida): il file è forse danneggiato."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(Failure(anyFile, c.mode, kFakeReader, deadline(c.mode)), c.message);
    }
    EXPECT_EQ(Read(anyFile, "two rows", kFakeReader),
              (std::vector<PlaceRow>{{"Nord", "Alpina", "Ab", "a"}, {N, "Alpina", "Ab", N}}));
}

// The helper's refusal comes as the message it said, its texts apart from their arguments, so that the program words it
// in the language it speaks: here, one whose words are the Access texts in capitals (ASCII letters only).
TEST(AccessReader, TheHelpersRefusalIsPutIntoTheWordsOfTheLanguageSpoken) {
    try {
        Read("/dev/null", "rows, then a refusal", kFakeReader);
        ADD_FAILURE() << "no failure";
    } catch (const norvanta::data::LoadError& error) {
        EXPECT_EQ(error.Said().Words([](const std::string& context, const std::string& source) {
            std::string upper = context == "access" ? source : std::string();
            for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return upper;
        }),
                  "Norvanta.mdb: LA QUERY \"rows, then a refusal\" NON SI PUò ESEGUIRE (out of memory).");
    }
}

// Without /proc the running program's folder is unknown: the helper is then looked for only where the program was
// built to be installed, never in the current folder, the data's, where a file of its name would run unsandboxed.
TEST(AccessReader, WithoutProcTheHelperIsNeverLookedForInTheCurrentFolder) {
    const fs::path unshare = "/usr/bin/unshare";
    if (!fs::exists(unshare)) GTEST_SKIP() << "no unshare to run a process without /proc";
    const TempFolder folder;
    std::ofstream(folder / "norvanta-access-reader") << "#!/bin/sh\n";
    fs::permissions(folder / "norvanta-access-reader", fs::perms::owner_exec, fs::perm_options::add);
    const auto ended = norvanta::support::Run(
        {.program = unshare,
         .arguments = {"-Urm", "sh", "-c", "mount -t tmpfs none /proc && exec \"$0\"", NORVANTA_HELPER_PATH_PROBE},
         .folder = folder.Path(),
         .timeLimit = std::chrono::seconds(10)});
    // (A sanitizer build's probe ends in LeakSanitizer's fatal error there: it needs /proc.)
    if (ended.exitStatus != 0) GTEST_SKIP() << "this system runs no process without /proc here: " << ended.errors;
    const fs::path found = ended.output;
    EXPECT_TRUE(found.empty() || found.is_absolute()) << found;
    EXPECT_NE(found.parent_path(), folder.Path());
    // Where no place is known, reading says so.
    EXPECT_TRUE(Failure("/dev/null", "qryPrgmTutte", fs::path())
                    .starts_with("Norvanta.mdb: il programma che legge i file Access non si trova: non si sa in che "
                                 "cartella è installato il programma (manca /proc?), e non è in /"));
}

TEST(AccessReader, SaysSoWhenTheHelperIsMissing) {
    const fs::path missing = "/nonexistent/norvanta-access-reader";
    EXPECT_EQ(Failure("/dev/null", "qryPrgmTutte", missing),
              "Norvanta.mdb: il programma che legge i file Access (/nonexistent/norvanta-access-reader) non c'è: il "
              "programma è installato male; installalo di nuovo.");
}

// A place file read with its reply kept in a cache folder, by a copy of the helper that a test can make unable to
// run: a reading that still gives rows then took the kept reply.
class KeptReplyTest : public testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_FIXTURE(AccessFixture("placesB_V2000.mdb"));
        fs::copy_file(AccessFixture("placesB_V2000.mdb"), file);
        fs::create_directory(folder / "bin");
        fs::copy_file(kReader, helper);
    }
    std::vector<PlaceRow> ReadKept() { return Read(file, "qryPrgmTutte", helper, std::nullopt, cache); }
    std::string FailureKept() { return Failure(file, "qryPrgmTutte", helper, std::nullopt, cache); }
    // Whether the helper can run (with no execute bit, not even for root).
    void HelperRuns(bool runs) { fs::permissions(helper, runs ? fs::perms::owner_all : fs::perms::none); }
    std::vector<fs::path> Kept() const {
        std::vector<fs::path> files;
        if (fs::exists(cache))
            for (const auto& entry : fs::directory_iterator(cache)) files.push_back(entry.path());
        return files;
    }
    static std::vector<PlaceRow> PlaceRows() { return Read(AccessFixture("placesB_V2000.mdb")); }

    const TempFolder folder;
    const fs::path file = folder / "Norvanta.mdb", helper = folder / "bin" / "norvanta-access-reader",
                   cache = folder / "cache" / "norvanta";
    const std::string cannotRun =
        "Norvanta.mdb: il programma che legge i file Access (" + helper.string() + ") non si può eseguire.";
};

TEST_F(KeptReplyTest, TheSameBytesAreReadAgainFromTheKeptReplyOtherBytesByTheHelper) {
    EXPECT_EQ(ReadKept(), PlaceRows());
    ASSERT_EQ(Kept().size(), 1u);
    HelperRuns(false);
    EXPECT_EQ(ReadKept(), PlaceRows());
    // Another query of the same file, or other bytes at the same path, are not what was kept.
    EXPECT_EQ(Failure(file, "SelectQuery", helper, std::nullopt, cache), cannotRun);
    const std::string empty = norvanta::test::FileBytes(AccessFixture("empty_V2000.mdb"));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << empty;
    EXPECT_EQ(FailureKept(), cannotRun);
    HelperRuns(true);
    EXPECT_TRUE(ReadKept().empty());
    // The file's reply replaces the one kept for the same path and query.
    EXPECT_EQ(Kept().size(), 1u);
}

TEST_F(KeptReplyTest, AKeptReplyCutShortOrChangedIsPassedOverAndKeptAnew) {
    const std::function<void(std::string&)> damages[] = {
        [](std::string& kept) { kept.pop_back(); },
        [](std::string& kept) { kept += '\0'; },
        [](std::string& kept) { kept[kept.find("Imola") + 4] = 'b'; },  // its digest no longer matches
        [](std::string& kept) { kept[0] = 'X'; },
        [](std::string& kept) { kept.clear(); },
    };
    for (size_t d = 0; d < std::size(damages); ++d) {
        SCOPED_TRACE(d);
        ASSERT_EQ(ReadKept(), PlaceRows());
        ASSERT_EQ(Kept().size(), 1u);
        const fs::path kept = Kept().front();
        std::string bytes = norvanta::test::FileBytes(kept);
        damages[d](bytes);
        std::ofstream(kept, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_EQ(ReadKept(), PlaceRows());
        HelperRuns(false);
        EXPECT_EQ(ReadKept(), PlaceRows());
        HelperRuns(true);
    }
}

// A kept reply whose digest matches but that the program's reply reader refuses (kept by an older program, or put
// there by hand): reading the file from it stops, forgets it, and says so; reading the places passes over it, the
// helper reads the file, and its reply is kept in its place.
TEST_F(KeptReplyTest, AKeptReplyTheReaderRefusesIsPassedOverAndKeptAnew) {
    const auto keepGarbage = [this] {
        const OpenFile open(file);
        norvanta::access::KeptReply kept(cache, open.Fd(), "Norvanta.mdb", "qryPrgmTutte", helper);
        kept.Add("NVAR\x01Z");
        kept.Keep();
    };
    keepGarbage();
    ASSERT_EQ(Kept().size(), 1u);
    EXPECT_THROW(ReadKept(), norvanta::access::KeptReplyRefused);
    EXPECT_TRUE(Kept().empty());

    keepGarbage();
    const norvanta::data::Places places =
        norvanta::place_file::ReadPlaces(file.string(), "qryPrgmTutte", helper, cache);
    EXPECT_EQ(places.RowCount(), static_cast<int>(PlaceRows().size()));
    HelperRuns(false);
    EXPECT_EQ(ReadKept(), PlaceRows());
}

TEST_F(KeptReplyTest, NothingIsKeptOfAReplyWithoutEveryRowNorOfAFileThatChangedNorWhereNoFolderCanBe) {
    for (const char* mode : {"rows, then a refusal", "rows, then garbage", "a refusal", "crash"}) {
        SCOPED_TRACE(mode);
        EXPECT_NE(Failure(file, mode, kFakeReader, std::nullopt, cache), "");
        EXPECT_TRUE(Kept().empty());
    }
    {
        const OpenFile open(file);
        norvanta::access::KeptReply kept(cache, open.Fd(), "Norvanta.mdb", "qryPrgmTutte", helper);
        kept.Add(norvanta::access::reply::Writer(fs::file_size(file)).Done());
        std::ofstream(file, std::ios::binary | std::ios::app) << '\0';
        kept.Keep();
    }
    EXPECT_TRUE(Kept().empty());
    // The cache folder's place is taken by a file: the rows are read all the same.
    fs::create_directories(cache.parent_path());
    std::ofstream(cache) << "";
    fs::copy_file(AccessFixture("placesB_V2000.mdb"), file, fs::copy_options::overwrite_existing);
    EXPECT_EQ(ReadKept(), PlaceRows());
}

}  // namespace
