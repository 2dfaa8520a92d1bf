// Stored SELECTs rebuilt from MSysQueries rows written here, with no file: the Jet SQL each set of rows makes,
// and the refusal, naming what is not supported, for each set that is not a SELECT the reader runs.
#include "platform/access/query/select_query.h"
#include "platform/access/refusal.h"
#include "tests/access/query_rows.h"

#include <gtest/gtest.h>

namespace {

using namespace norvanta::test;
using norvanta::access::query::QueryKind;
using norvanta::access::query::QueryRow;
namespace QueryFlag = norvanta::access::query::QueryFlag;

// Join-kind values carried by the Join rows below; the expected SQL shows 1 written as INNER JOIN,
// 2 as LEFT JOIN and 3 as RIGHT JOIN, and the refusal cases show that a value outside these, such
// as 7, is refused as an unknown kind.
constexpr int kInner = 1, kLeft = 2, kRight = 3;

// Rebuilds the rows as a query named "Q" and renders it as Jet SQL text, so each expectation is a
// whole string; the name "Q" is also the one quoted in every refusal message below.
std::string Rebuilt(const std::vector<QueryRow>& rows) {
    return norvanta::access::query::JetSql(norvanta::access::query::RebuildSelect("Q", rows));
}

// Each case lists the rows of one stored query and the exact SQL they must give, so a change in
// spacing, bracketing or the order of the parts shows up as a failure.
TEST(RebuildSelect, WritesTheStatementTheRowsHold) {
    struct Case {
        const char* name;
        std::vector<QueryRow> rows;
        std::string sql;
    };
    // In the second case the two INNER rows between Table3 and Table2 become a single ON whose
    // conditions are joined by AND, with the later row's condition written first; the LEFT JOIN
    // row becomes the innermost parentheses. Table names and column aliases are always written in
    // brackets, while column expressions are written as stored.
    const Case cases[] = {
        {"one table, columns with and without an alias",
         {Select(), Source("Products"), Column("Products.ProductName"), Column("[UnitPrice]*2", "Double")},
         "SELECT Products.ProductName, [UnitPrice]*2 AS [Double] FROM [Products]"},
        {"the queryTest files' SelectQuery: LEFT JOIN, then INNER JOIN on two conditions, the later one first",
         {Attribute(QueryAttribute::Start), Select(), Flags(QueryFlag::kDistinct), Source("Table1"), Source("Table2"),
          Source("Table3"), Column("Table1.*"), Column("Table2.col1"), Column("Table2.col2"), Column("Table3.col3"),
          Join("Table1", "Table3", kLeft, "Table1.col1 = Table3.col1"),
          Join("Table3", "Table2", kInner, "Table3.col1 = Table2.col1"),
          Join("Table3", "Table2", kInner, "Table3.col1 = Table2.col2"), OrderBy("Table2.col1"),
          Where("(((Table2.col2)=\"foo\" Or (Table2.col2) In (\"buzz\",\"bazz\")))"), Attribute(QueryAttribute::End)},
         "SELECT DISTINCT Table1.*, Table2.col1, Table2.col2, Table3.col3 FROM (([Table1] LEFT JOIN [Table3] ON "
         "Table1.col1 = Table3.col1) INNER JOIN [Table2] ON (Table3.col1 = Table2.col2) AND (Table3.col1 = "
         "Table2.col1)) WHERE (((Table2.col2)=\"foo\" Or (Table2.col2) In (\"buzz\",\"bazz\"))) ORDER BY Table2.col1"},
        {"each join takes in the join that already holds one of its sources",
         {Select(), Source("Categories"), Source("Products"), Source("Orders"), Source("Details"),
          Column("Products.Name"), Join("Orders", "Details", kInner, "Orders.Id = Details.OrderId"),
          Join("Products", "Details", kInner, "Products.Id = Details.ProductId"),
          Join("Categories", "Products", kInner, "Categories.Id = Products.CategoryId")},
         "SELECT Products.Name FROM ([Categories] INNER JOIN ([Products] INNER JOIN ([Orders] INNER JOIN [Details] ON "
         "Orders.Id = Details.OrderId) ON Products.Id = Details.ProductId) ON Categories.Id = Products.CategoryId)"},
        {"joins name sources by their alias; a source outside every join stays apart",
         {Select(), Source("Products", "P"), Source("Employees", "Boss"), Source("Employees"), Column("P.Name"),
          Join("Employees", "Boss", kLeft, "Employees.ReportsTo = Boss.Id")},
         "SELECT P.Name FROM [Products] AS [P], ([Employees] LEFT JOIN [Employees] AS [Boss] ON Employees.ReportsTo = "
         "Boss.Id)"},
        {"a right join keeps its stored sides",
         {Select(), Source("Customers"), Source("Orders"), Column("Customers.City"),
          Join("Customers", "Orders", kRight, "Customers.Id = Orders.CustomerId")},
         "SELECT Customers.City FROM ([Customers] RIGHT JOIN [Orders] ON Customers.Id = Orders.CustomerId)"},
        {"DISTINCTROW, TOP and a descending order",
         {Select(), Flags(QueryFlag::kDistinctRow | QueryFlag::kTop, "10"), Source("Products"),
          Column("Products.ProductName", "Name"), OrderBy("Products.UnitPrice", true), OrderBy("Products.ProductName")},
         "SELECT DISTINCTROW TOP 10 Products.ProductName AS [Name] FROM [Products] ORDER BY Products.UnitPrice DESC, "
         "Products.ProductName"},
        {"GROUP BY and HAVING",
         {Select(), Source("Orders"), Column("Orders.Country"), Column("Count(*)", "Orders"), GroupBy("Orders.Country"),
          Having("Count(*)>5")},
         "SELECT Orders.Country, Count(*) AS [Orders] FROM [Orders] GROUP BY Orders.Country HAVING Count(*)>5"},
        {"the select-star flag", {Select(), Flags(QueryFlag::kSelectStar), Source("Table1")}, "SELECT * FROM [Table1]"},
        {"rows in any order: the kind, flags and sources may come after the columns",
         {Column("T.a"), Where("T.a > 1"), Source("T"), Flags(QueryFlag::kDistinct), Select()},
         "SELECT DISTINCT T.a FROM [T] WHERE T.a > 1"},
    };
    // SCOPED_TRACE puts the case name on any failure inside the loop, so one failing case can be
    // told apart from the others.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Rebuilt(c.rows), c.sql);
    }
}

// Two rebuilt parts are gathered into one compound query to check that SourceNames lists the
// tables of all its parts together.
TEST(RebuildSelect, ListsTheSourcesOfEveryPartOnceEach) {
    norvanta::access::query::CompoundSelect query;
    // The first part reads Employees twice, once as itself and once under the alias Boss, yet the
    // expected list holds Employees only once.
    query.parts.push_back(norvanta::access::query::RebuildSelect(
        "Q", {Select(), Source("Employees"), Source("Employees", "Boss"), Source("Orders"), Column("Orders.Id"),
              Join("Employees", "Boss", kLeft, "Employees.ReportsTo = Boss.Id")}));
    // "ORDERS" differs from the first part's "Orders" only in letter case; the expectation lists
    // the name once, spelled as in the first part.
    query.parts.push_back(norvanta::access::query::RebuildSelect(
        "Q", {Select(), Source("ORDERS"), Source("Customers"), Column("Customers.Id")}));
    // The expected order is not the order in which the Source rows are given, so any change to how
    // SourceNames orders its result fails here.
    EXPECT_EQ(norvanta::access::query::SourceNames(query),
              (std::vector<std::string>{"Orders", "Employees", "Customers"}));
}

// Each case must throw a Refusal whose message matches exactly; rebuilding without a throw counts
// as a failure.
TEST(RebuildSelect, RefusesWhatTheReaderDoesNotRunNamingIt) {
    struct Case {
        const char* name;
        std::vector<QueryRow> rows;
        std::string message;
    };
    // Rows that make a valid query on their own: one table and one column.
    const std::vector<QueryRow> plain = {Source("T"), Column("T.a")};
    // Appends the plain rows after the rows under test, so each case differs from an accepted
    // query only by the part it checks. For "two sources under one name", the case's Source("T")
    // plus the appended Source("T") gives the duplicate.
    const auto with = [&](std::vector<QueryRow> rows) {
        rows.insert(rows.end(), plain.begin(), plain.end());
        return rows;
    };
    // The cases fall into two groups. Messages that begin "il file Access è danneggiato" come from
    // rows that must hold an expression and hold none, or only blanks, as the " " ORDER BY term
    // shows. The other messages name a feature the reader does not run, and quote the stored text
    // where there is one, such as the parameter names or the path of the other database.
    const Case cases[] = {
        {"declared parameters",
         with({Select(), Attribute(QueryAttribute::Parameter, {}, 8, "Beginning Date"),
               Attribute(QueryAttribute::Parameter, {}, 8, "Ending Date")}),
         "la query \"Q\" chiede dei parametri (Beginning Date, Ending Date), e il programma non chiede valori a "
         "nessuno"},
        {"TOP n PERCENT", with({Select(), Flags(QueryFlag::kTop | QueryFlag::kPercent, "5")}),
         "la query \"Q\" usa TOP ... PERCENT, che il programma non esegue"},
        {"a TOP that is no count", with({Select(), Flags(QueryFlag::kTop, "ten")}),
         "la query \"Q\" ha un TOP non valido (ten)"},
        {"IN another database", with({Select(), Attribute(QueryAttribute::RemoteDatabase, {}, {}, "C:\\other.mdb")}),
         "la query \"Q\" legge un altro database (C:\\other.mdb), che il programma non apre"},
        {"a source in another database",
         {Select(), Attribute(QueryAttribute::Source, "C:\\other.mdb", {}, "T"), Column("T.a")},
         "la query \"Q\" legge \"T\" da un altro database (C:\\other.mdb), che il programma non apre"},
        {"a join on a source the query does not have", with({Select(), Join("T", "U", kInner, "T.a = U.a")}),
         "la query \"Q\" ha un join su \"U\", che non è tra le sue tabelle"},
        {"two kinds of join between the same sources",
         {Select(), Source("T"), Source("U"), Column("T.a"), Join("T", "U", kInner, "T.a = U.a"),
          Join("T", "U", kLeft, "T.b = U.b")},
         "la query \"Q\" unisce \"T\" e \"U\" con due join di tipo diverso"},
        {"a join of an unknown kind",
         {Select(), Source("T"), Source("U"), Column("T.a"), Join("T", "U", 7, "T.a = U.a")},
         "la query \"Q\" ha un join di un tipo sconosciuto (7)"},
        {"two sources under one name", with({Select(), Source("T")}),
         "la query \"Q\" usa due volte il nome \"T\" per le sue tabelle"},
        {"no output column", {Select(), Source("T")}, "la query \"Q\" non ha colonne"},
        {"a name SQL cannot hold",
         {Select(), Source("T]x"), Column("a")},
         "la query \"Q\" usa un nome di tabella non valido (T]x)"},
        // What a page of MSysQueries read back empty leaves: rows that must hold an expression and hold none.
        {"an empty WHERE", with({Select(), Where("")}),
         "il file Access è danneggiato: la query \"Q\" ha in MSysQueries un WHERE senza espressione"},
        {"a blank ORDER BY term", with({Select(), OrderBy(" ")}),
         "il file Access è danneggiato: la query \"Q\" ha in MSysQueries un ORDER BY senza espressione"},
        {"a column without its expression",
         {Select(), Source("T"), Attribute(QueryAttribute::Column)},
         "il file Access è danneggiato: la query \"Q\" ha in MSysQueries una colonna senza espressione"},
        {"a join without its condition",
         {Select(), Source("T"), Source("U"), Column("T.a"), Join("T", "U", kInner, "")},
         "il file Access è danneggiato: la query \"Q\" ha in MSysQueries un join tra \"T\" e \"U\" senza espressione"},
        {"an attribute Access does not write", with({Select(), Attribute(static_cast<QueryAttribute>(12), "?")}),
         "la query \"Q\" ha in MSysQueries una parte che il programma non conosce (attributo 12)"},
    };
    // Runs each case and accepts only a Refusal with the expected text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // Reaching the next line means the rows were rebuilt instead of refused; the resulting
            // SQL is written into the failure to show what came out.
            const std::string sql = Rebuilt(c.rows);
            ADD_FAILURE() << "rebuilt as " << sql;
        } catch (const norvanta::access::Refusal& refusal) {
            EXPECT_EQ(refusal.what(), c.message);
        }
    }
}

}  // namespace
