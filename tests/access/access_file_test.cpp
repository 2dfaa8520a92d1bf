// Genuine Access files read in this process, through libmdb and the SQLite copy: the stored SelectQuery rebuilt
// alike from every version of the file format, and Northwind's queries run on their data. The files come from
// NORVANTA_ACCESS_FIXTURES; each test skips, naming the file, where it is not there.
#include "platform/access/reader/access_file.h"
#include "platform/access/query/select_query.h"
#include "platform/access/reader/stored_query_run.h"
#include "platform/access/refusal.h"
#include "tests/access/fixtures.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using norvanta::access::reader::AccessFile;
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
