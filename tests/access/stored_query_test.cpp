// Stored queries rebuilt from a catalog entry's Flags and MSysQueries rows written here, with no file: the kind
// each gets, the catalog taken over the kind row, a union's parts joined as its flags say, and the refusal,
// naming the kind, of every query that is neither a select nor a union.
#include "platform/access/query/stored_query.h"
#include "platform/access/refusal.h"
#include "tests/access/query_rows.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace norvanta::test;
using norvanta::access::query::QueryKind;
namespace QueryFlag = norvanta::access::query::QueryFlag;

// The statement the query rebuilds to, in Jet SQL, or the refusal's message.
std::string Rebuilt(std::optional<int> catalogFlags, const std::vector<QueryRow>& rows) {
    // A refusal becomes its message, so each case states the rebuilt statement or the refusal's
    // text as one string, and a refused query does not end the test.
    try {
        return JetSql(norvanta::access::query::RebuildQuery("Q", catalogFlags, rows));
    } catch (const norvanta::access::Refusal& refusal) {
        return refusal.what();
    }
}

// A union's part is a Source attribute row whose text is the part's SQL; a plain
// Source("Suppliers") row, a name with no SQL, is what the "a part without its SQL" case refuses.
QueryRow UnionPart(std::string sql) { return Attribute(QueryAttribute::Source, std::move(sql)); }

// The catalog's Flags decide the kind whenever they are given, whatever the kind row says; the
// kind row counts only when catalogFlags is nullopt, and with neither the query is refused. The
// kinds in the cases step by 16 (16 crosstab up to 112 pass-through), and 3 | 8 = 11, below 16,
// still reads as a select.
TEST(StoredQuery, TakesItsKindFromTheCatalogAndFromTheKindRowOnlyWhereTheCatalogHasNone) {
    const std::vector<QueryRow> select = {Source("T"), Column("T.a")};
    const auto with = [&](QueryRow kind) {
        std::vector<QueryRow> rows = select;
        rows.push_back(std::move(kind));
        return rows;
    };
    const std::string plain = "SELECT T.a FROM [T]";
    // Ends the refusal of each kind the program knows but does not run, and of the unknown kind
    // row 42; the unknown catalog kind 160 ends its message differently, so that case writes it
    // out whole.
    const std::string notRun = ", che il programma non esegue: esegue solo query di selezione e di unione";
    struct Case {
        const char* name;
        std::optional<int> catalogFlags;
        std::vector<QueryRow> rows;
        std::string result;
    };
    const Case cases[] = {
        {"a select in the catalog, with no kind row (as a recent Access saves it)", 0, select, plain},
        {"bits beside the kind (a query hidden behind a form) are set aside", 3 | 8, select, plain},
        {"the catalog is taken where the kind row says otherwise", 0, with(Kind(QueryKind::Crosstab)), plain},
        {"and the other way round", 16, with(Select()),
         "la query \"Q\" è una query a campi incrociati (TRANSFORM ... PIVOT)" + notRun},
        {"no catalog Flags: the kind row", std::nullopt, with(Select()), plain},
        {"no catalog Flags and no kind row", std::nullopt, select,
         "la query \"Q\" non ha né nel catalogo né in MSysQueries un tipo che il programma sappia leggere"},
        {"delete", 32, select, "la query \"Q\" è una query di eliminazione (DELETE)" + notRun},
        {"update", 48, select, "la query \"Q\" è una query di aggiornamento (UPDATE)" + notRun},
        {"append", 64, select, "la query \"Q\" è una query di accodamento (INSERT INTO)" + notRun},
        {"make-table", 80, select, "la query \"Q\" è una query di creazione tabella (SELECT ... INTO)" + notRun},
        {"data definition", 96, select,
         "la query \"Q\" è una query di definizione dei dati (CREATE, ALTER, DROP)" + notRun},
        {"pass-through", 112, select,
         "la query \"Q\" è una query pass-through (SQL mandato a un server ODBC)" + notRun},
        {"a kind the catalog does not have", 160, select,
         "la query \"Q\" è una query di un tipo sconosciuto (160 in MSysObjects), che il programma non esegue"},
        {"a kind row Access does not write", std::nullopt, with(Attribute(QueryAttribute::Kind, {}, 42)),
         "la query \"Q\" è una query di un tipo sconosciuto (42)" + notRun},
    };
    // SCOPED_TRACE puts the case's name on any failure inside the loop, since every case goes
    // through the same EXPECT_EQ.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Rebuilt(c.catalogFlags, c.rows), c.result);
    }
}

// Flags with kSelectStar and kDistinct join the parts with UNION, and kSelectStar alone joins them
// with UNION ALL. The ORDER BY rows, or an ORDER BY at the end of the last part's text, order the
// whole union, and an ORDER BY inside an earlier part is refused.
TEST(StoredQuery, JoinsAUnionsPartsAsItsFlagsSayAndOrdersTheWhole) {
    constexpr int kUnion = 128;
    const QueryRow customers = UnionPart("SELECT City, CompanyName FROM Customers");
    // The CR LF in this part's text comes back as a single space, and its table name comes back in
    // brackets, as the expected statements show.
    const QueryRow suppliers = UnionPart("SELECT City, CompanyName\r\nFROM Suppliers");
    struct Case {
        const char* name;
        std::vector<QueryRow> rows;
        std::string result;
    };
    // In the third case the first part is a union itself: its own UNION stays, and only the join
    // to the next part follows the flags. Parameters, a Where row and a part without SQL are
    // refused, not dropped.
    const Case cases[] = {
        {"Northwind's: UNION, ordered by two columns",
         {Flags(QueryFlag::kSelectStar | QueryFlag::kDistinct), customers, suppliers, OrderBy("City"),
          OrderBy("CompanyName")},
         "SELECT City, CompanyName FROM [Customers] UNION SELECT City, CompanyName FROM [Suppliers] ORDER BY City, "
         "CompanyName"},
        {"UNION ALL where the flags keep duplicates, and a descending order",
         {Flags(QueryFlag::kSelectStar), customers, suppliers, OrderBy("City", true)},
         "SELECT City, CompanyName FROM [Customers] UNION ALL SELECT City, CompanyName FROM [Suppliers] ORDER BY "
         "City DESC"},
        {"a part that is a union itself, and the ORDER BY in the last part's text",
         {Flags(QueryFlag::kSelectStar), UnionPart("SELECT a FROM T UNION SELECT b FROM U"),
          UnionPart("SELECT c FROM V ORDER BY a")},
         "SELECT a FROM [T] UNION SELECT b FROM [U] UNION ALL SELECT c FROM [V] ORDER BY a"},
        {"an ORDER BY in the middle",
         {UnionPart("SELECT a FROM T UNION SELECT b FROM U ORDER BY a"), customers},
         "la query \"Q\" ha un ORDER BY in mezzo all'unione, che Access non accetta"},
        {"parameters",
         {Attribute(QueryAttribute::Parameter, {}, 10, "Città"), customers, suppliers},
         "la query \"Q\" chiede dei parametri (Città), e il programma non chiede valori a nessuno"},
        {"a part without its SQL",
         {customers, Source("Suppliers")},
         "il file Access è danneggiato: la query \"Q\" ha in MSysQueries una parte dell'unione senza espressione"},
        {"no part at all", {Flags(QueryFlag::kDistinct)}, "la query \"Q\" è una query di unione senza parti"},
        {"rows a union does not have",
         {customers, suppliers, Where("City = 'Roma'")},
         "la query \"Q\" ha in MSysQueries una parte che il programma non conosce (attributo 8)"},
    };
    // Every case has catalog Flags 128, so the kind comes from the catalog and no kind row is
    // needed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Rebuilt(kUnion, c.rows), c.result);
    }
}

}  // namespace
