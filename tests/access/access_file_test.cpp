// Genuine Access files read in this process, through libmdb and the SQLite copy: the stored SelectQuery rebuilt
// alike from every version of the file format, and Northwind's queries run on their data. The files come from
// NORVANTA_ACCESS_FIXTURES; each test skips, naming the file, where it is not there.
#include "platform/access/reader/access_file.h"
#include "platform/access/query/select_query.h"
#include "platform/access/query/stored_query.h"
#include "platform/access/reader/stored_query_run.h"
#include "platform/access/refusal.h"
#include "tests/access/fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

using norvanta::access::query::QueryKind;
using norvanta::access::reader::AccessFile;
using norvanta::access::reader::AccessObject;
using norvanta::access::reader::StoredQueryRun;
using norvanta::test::AccessFixture;
using norvanta::test::FileBytes;

// A query's rows, all columns, NULL as "\N".
std::vector<std::vector<std::string>> Rows(StoredQueryRun& query) {
    std::vector<std::vector<std::string>> rows;
    while (query.Next()) {
        auto& row = rows.emplace_back();
        for (int c = 0; c < query.ColumnCount(); ++c) row.push_back(std::string(query.Value(c).value_or("\\N")));
    }
    return rows;
}

TEST(AccessFile, RebuildsTheSelectQueryAlikeInEveryVersion) {
    const std::string expected =
        "SELECT DISTINCT Table1.*, Table2.col1, Table2.col2, Table3.col3 FROM (([Table1] LEFT JOIN [Table3] ON "
        "Table1.col1 = Table3.col1) INNER JOIN [Table2] ON (Table3.col1 = Table2.col2) AND (Table3.col1 = "
        "Table2.col1)) WHERE (((Table2.col2)=\"foo\" Or (Table2.col2) In (\"buzz\",\"bazz\"))) ORDER BY Table2.col1";
    for (const char* name : {"queryTestV1997.mdb", "queryTestV2000.mdb", "queryTestV2003.mdb", "queryTestV2007.accdb",
                             "queryTestV2010.accdb"}) {
        SCOPED_TRACE(name);
        const auto path = AccessFixture(std::string("originals/") + name);
        SKIP_WITHOUT_FIXTURE(path);
        const std::string bytes = FileBytes(path);
        AccessFile file(bytes);
        const auto& objects = file.Objects();
        const auto query =
            std::find_if(objects.begin(), objects.end(), [](const norvanta::access::reader::AccessObject& o) {
                return o.name == "SelectQuery" &&
                       o.type == static_cast<int>(norvanta::access::reader::ObjectType::Query);
            });
        ASSERT_NE(query, objects.end());
        EXPECT_EQ(norvanta::access::query::JetSql(
                      norvanta::access::query::RebuildSelect("SelectQuery", file.QueryRows(query->id))),
                  expected);
        // Its tables are empty: the statement runs and gives no row.
        StoredQueryRun run(file, "SelectQuery");
        EXPECT_EQ(run.ColumnCount(), 6);
        EXPECT_FALSE(run.Next());
    }
}

TEST(AccessFile, RunsNorthwindsQueriesOnTheirData) {
    const auto path = AccessFixture("originals/nwind.mdb");
    SKIP_WITHOUT_FIXTURE(path);
    const std::string bytes = FileBytes(path);
    AccessFile file(bytes);
    struct Case {
        const char* query;
        size_t rows;
        std::vector<std::string> first;  // the first row's leading columns
    };
    const Case cases[] = {
        // two tables joined, Discontinued <> Yes, ordered by two columns: the 77 products less the 8 discontinued
        {"Products by Category", 69, {"Beverages", "Chai", "10 boxes x 20 bags", "39", "0"}},
        // six tables, & between names, CCur: one row per order line
        {"Invoices", 2155, {"Toms Spezialitäten", "Luisenstr. 48", "Münster", "\\N", "44087", "Germany"}},
        // a report of the same name; built on the saved query "Order Details Extended"; #date# Between, GROUP BY, Sum
        {"Sales by Category", 77, {"6", "Meat/Poultry", "Alice Mutton"}},
        // TOP 10 by price, descending
        {"Ten Most Expensive Products", 10, {"Côte de Blaye", "263.5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        StoredQueryRun query(file, c.query);
        const auto rows = Rows(query);
        ASSERT_EQ(rows.size(), c.rows);
        EXPECT_EQ(std::vector<std::string>(rows[0].begin(), rows[0].begin() + static_cast<long>(c.first.size())),
                  c.first);
    }
}

TEST(AccessFile, RunsAQueryWhoseKindOnlyTheCatalogTells) {
    // A recent Access keeps no kind row: MSysObjects.Flags says it is a select query.
    const auto path = AccessFixture("originals/ASampleDatabase.accdb");
    SKIP_WITHOUT_FIXTURE(path);
    const std::string bytes = FileBytes(path);
    AccessFile file(bytes);
    StoredQueryRun query(file, "qryComputerHardwareInOwnerOrder");
    const auto rows = Rows(query);
    ASSERT_EQ(rows.size(), 24u);
    for (size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r][2], "Computer Hardware");
        EXPECT_LE(rows[r > 0 ? r - 1 : 0][1], rows[r][1]) << "row " << r << " is out of the owners' order";
    }
    EXPECT_EQ(rows.front()[1], "Admin & Accounts");
    EXPECT_EQ(rows.back()[1], "Sales");
}

TEST(AccessFile, RunsNorthwindsUnionAsAccessDoes) {
    const auto path = AccessFixture("originals/nwind.mdb");
    SKIP_WITHOUT_FIXTURE(path);
    const std::string bytes = FileBytes(path);
    AccessFile file(bytes);
    StoredQueryRun query(file, "Customers and Suppliers by City");
    const auto rows = Rows(query);
    ASSERT_EQ(rows.size(), 120u);
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const auto& row) { return row[3] == "Customers"; }), 91);
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const auto& row) { return row[3] == "Suppliers"; }), 29);
    // The columns are named as the first part names them.
    EXPECT_EQ(query.ColumnCount(), 4);
    // By City, then CompanyName, as Access compares them: Århus with the A's, Bräcke before Brandenburg.
    std::vector<std::string> first;
    for (size_t r = 0; r < 17; ++r) first.push_back(rows[r][0] + "|" + rows[r][1]);
    EXPECT_EQ(first,
              (std::vector<std::string>{
                  "Aachen|Drachenblut Delikatessen", "Albuquerque|Rattlesnake Canyon Grocery",
                  "Anchorage|Old World Delicatessen", "Ann Arbor|Grandma Kelly's Homestead", "Annecy|Gai pâturage",
                  "Århus|Vaffeljernet", "Barcelona|Galería del gastrónomo", "Barquisimeto|LILA-Supermercado",
                  "Bend|Bigfoot Breweries", "Bergamo|Magazzini Alimentari Riuniti", "Berlin|Alfreds Futterkiste",
                  "Berlin|Heli Süßwaren GmbH & Co. KG", "Bern|Chop-suey Chinese", "Boise|Save-a-lot Markets",
                  "Boston|New England Seafood Cannery", "Bräcke|Folk och fä HB", "Brandenburg|Königlich Essen"}));
}

// Every select and union query of every file either gives its rows or is refused for what Access would ask of a
// person (parameters) or for what Access itself could not run.
TEST(AccessFile, EverySelectAndUnionQueryOfTheFilesRunsOrIsRefusedSayingWhy) {
    const std::string noFrom =
        "la query \"UnionQuery\" ha un SELECT senza FROM («Select Table1.col1, Table1.col2 where Table1.col1 = "
        "\"foo\" UNION Select Table2.co…»)";
    const std::map<std::string, std::string> refused = {
        {"Employee Sales by Country",
         "la query \"Employee Sales by Country\" chiede dei parametri (Beginning Date, Ending Date), e il programma "
         "non chiede valori a nessuno"},
        {"Sales by Year",
         "la query \"Sales by Year\" chiede dei parametri (Forms!Sales by Year Dialog!BeginningDate, Forms!Sales by "
         "Year Dialog!EndingDate), e il programma non chiede valori a nessuno"},
        {"Invoices Filter",
         "la query \"Invoices Filter\" chiede un valore a una maschera o a un report "
         "((((Invoices.OrderID)=[Forms]![Orders]![OrderID]))), e il programma non chiede valori a nessuno"},
        {"Products Above Average Price",
         "la query \"Products Above Average Price\" contiene una sottoquery (SELECT dentro un'espressione), che il "
         "programma non esegue"},
        {"UnionQuery", noFrom},
    };
    size_t run = 0;
    for (const char* name :
         {"originals/nwind.mdb", "originals/ASampleDatabase.accdb", "originals/queryTestV1997.mdb",
          "originals/queryTestV2000.mdb", "originals/queryTestV2003.mdb", "originals/queryTestV2007.accdb",
          "originals/queryTestV2010.accdb", "placesB_V2000.mdb", "places_V2007.accdb", "empty_V2000.mdb"}) {
        const auto path = AccessFixture(name);
        SKIP_WITHOUT_FIXTURE(path);
        const std::string bytes = FileBytes(path);
        AccessFile file(bytes);
        for (const AccessObject& object : file.Objects()) {
            if (object.type != static_cast<int>(norvanta::access::reader::ObjectType::Query)) continue;
            const QueryKind kind =
                norvanta::access::query::KindOf(object.name, object.flags, file.QueryRows(object.id));
            if (kind != QueryKind::Select && kind != QueryKind::Union) continue;
            SCOPED_TRACE(std::string(name) + " " + object.name);
            const auto cause = refused.find(object.name);
            try {
                StoredQueryRun query(file, object.name);
                Rows(query);
                EXPECT_EQ(cause, refused.end()) << "ran";
                ++run;
            } catch (const norvanta::access::Refusal& refusal) {
                EXPECT_EQ(refusal.what(), cause == refused.end() ? "no refusal" : cause->second);
            }
        }
    }
    EXPECT_EQ(run, 17u + 6u + 5u + 3u);  // Northwind's, ASampleDatabase's, the queryTest files', the place files'
}

TEST(AccessFile, DistinctRowKeepsOneRowPerRecordOfTheTablesShown) {
    const auto path = AccessFixture("originals/nwind.mdb");
    SKIP_WITHOUT_FIXTURE(path);
    const std::string bytes = FileBytes(path);
    AccessFile file(bytes);
    // Customers RIGHT JOIN Orders of 1995, showing the customers' columns only: each customer once.
    StoredQueryRun quarterly(file, "Quarterly Orders");
    const auto rows = Rows(quarterly);
    std::set<std::string> customers;
    for (const auto& row : rows) customers.insert(row[0]);
    EXPECT_EQ(customers.size(), rows.size());
    EXPECT_GT(rows.size(), 50u);
}

TEST(AccessFile, RefusesBytesThatAreNoAccessDatabase) {
    for (const std::string& bytes :
         {std::string("SQLite format 3") + std::string(4096 - 15, '\0'), std::string(8192, 'x')}) {
        try {
            AccessFile file(bytes);
            ADD_FAILURE() << "read as an Access file";
        } catch (const norvanta::access::Refusal& refusal) {
            EXPECT_STREQ(refusal.what(), "non è un database Access (né Jet né ACE)");
        }
    }
}

}  // namespace
