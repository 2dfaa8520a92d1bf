// Rebuilt SELECTs run by SQLite on small tables made here, as the reader makes them (text columns with the
// collation JET): what DISTINCT, DISTINCTROW, TOP and a saved query's computed columns do, checked on the rows
// SQLite gives, never on the statement's text.
#include "platform/access/query/sqlite_select.h"
#include "platform/access/query/distinct_rows.h"
#include "platform/access/query/select_query.h"
#include "platform/access/query/select_statement.h"
#include "platform/access/query/sorted_rows.h"
#include "tests/access/jet_database.h"
#include "tests/access/query_rows.h"

#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace {

using namespace norvanta::test;
namespace QueryFlag = norvanta::access::query::QueryFlag;

constexpr int kInner = 1;

// count rows of two values each, as the VALUES of an INSERT, drawn at random (from seed) from literals: SQL literals
// parted by spaces, none holding one.
std::string RandomPairs(const std::string& literals, int count, unsigned seed) {
    std::istringstream words(literals);
    const std::vector<std::string> values{std::istream_iterator<std::string>(words), {}};
    std::mt19937 random(seed);
    std::string rows;
    for (int row = 0; row < count; ++row)
        rows += std::string(row ? "," : "") + "(" + values[random() % values.size()] + "," +
                values[random() % values.size()] + ")";
    return rows;
}

// Whether the current row of statement is new to distinct.
bool IsNewRow(norvanta::access::query::DistinctRows& distinct, sqlite3_stmt* statement) {
    std::vector<norvanta::access::query::RowValue> row;
    norvanta::access::query::ReadRow(statement, sqlite3_column_count(statement), row);
    return distinct.IsNew(row);
}

// Customers 1 and 2 share a name; customer 1 has two orders, customer 2 one. Places hold case variants.
class Copy : public JetDatabase {
public:
    Copy()
        : JetDatabase(
              "CREATE TABLE Customers (Id INTEGER, Name TEXT COLLATE JET);"
              "INSERT INTO Customers VALUES (1, 'Rossi'), (2, 'Rossi'), (3, 'Bianchi');"
              "CREATE TABLE Orders (Id INTEGER, CustomerId INTEGER);"
              "INSERT INTO Orders VALUES (10, 1), (11, 1), (12, 2);"
              "CREATE TABLE Places (City TEXT COLLATE JET);"
              "INSERT INTO Places VALUES ('Roma'), ('ROMA'), ('forlì'), ('Ancona'), ('Città');") {}

    // The SQLite statement of the query the rows make, every source a table unless it is called V.
    static std::string Sql(const std::vector<norvanta::access::query::QueryRow>& rows) {
        return norvanta::access::query::SqliteSelect("Q", norvanta::access::query::RebuildSelect("Q", rows),
                                                     [](const std::string& source) { return source != "V"; });
    }

    // The SQLite statement of a union written in Jet SQL, every source a table.
    static std::string UnionSql(const std::string& jet) {
        const auto compound = norvanta::access::query::ParseSelectStatement("Q", jet);
        std::vector<std::string> parts;
        for (const auto& part : compound.parts)
            parts.push_back(norvanta::access::query::SqliteSelect("Q", part, [](const std::string&) { return true; }));
        return norvanta::access::query::SqliteUnion("Q", compound, parts);
    }

    // The rows of the query, each as its values joined by "|".
    std::vector<std::string> Rows(const std::vector<norvanta::access::query::QueryRow>& rows) const {
        return RowsOf(Sql(rows));
    }

    std::vector<std::string> RowsOf(const std::string& sql) const {
        const norvanta::sqlite::Statement statement = Prepare(sql);
        sqlite3_stmt* raw = statement.get();
        std::vector<std::string> out;
        while (sqlite3_step(raw) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(raw); ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, c));
                row += (c ? "|" : "") + std::string(text ? text : "NULL");
            }
            out.push_back(row);
        }
        return out;
    }

    std::string ColumnName(const std::vector<norvanta::access::query::QueryRow>& rows, int column) const {
        return ColumnNameOf(Sql(rows), column);
    }

    std::string ColumnNameOf(const std::string& sql, int column) const {
        const norvanta::sqlite::Statement statement = Prepare(sql);
        return sqlite3_column_name(statement.get(), column);
    }
};

using Rows = std::vector<std::string>;

TEST(SqliteSelect, DistinctRowKeepsOneRowPerRecordOfTheTablesShown) {
    const Copy copy;
    const auto customersWithOrders = [](int flags) {
        return std::vector{Select(),
                           Flags(flags),
                           Source("Customers"),
                           Source("Orders"),
                           Column("Customers.Name"),
                           Join("Customers", "Orders", kInner, "Customers.Id = Orders.CustomerId"),
                           OrderBy("Customers.Id")};
    };
    EXPECT_EQ(copy.Rows(customersWithOrders(0)), (Rows{"Rossi", "Rossi", "Rossi"}));
    EXPECT_EQ(copy.Rows(customersWithOrders(QueryFlag::kDistinct)), (Rows{"Rossi"}));
    // Two customers of the same name, each once: DISTINCTROW tells records apart, not names.
    EXPECT_EQ(copy.Rows(customersWithOrders(QueryFlag::kDistinctRow)), (Rows{"Rossi", "Rossi"}));
    // Showing columns of both tables, it changes nothing.
    auto both = customersWithOrders(QueryFlag::kDistinctRow);
    both.push_back(Column("Orders.Id"));
    EXPECT_EQ(copy.Rows(both), (Rows{"Rossi|10", "Rossi|11", "Rossi|12"}));
}

TEST(SqliteSelect, ComparesSortsAndGroupsTextIgnoringCase) {
    const Copy copy;
    EXPECT_EQ(copy.Rows({Select(), Flags(QueryFlag::kDistinct), Source("Places"), Column("Places.City"),
                         Where("Places.City Like \"r*\"")})
                  .size(),
              1u);
    EXPECT_EQ(copy.Rows({Select(), Source("Places"), Column("Places.City"), OrderBy("Places.City", true),
                         Where("Places.City <> \"roma\"")}),
              (Rows{"forlì", "Città", "Ancona"}));
    EXPECT_EQ(copy.Rows({Select(), Source("Places"), Column("Count(*)", "N"), GroupBy("Places.City")}).size(), 4u);
    // A saved query's computed column compares ignoring case in the query built on it.
    copy.Run("CREATE VIEW V AS " + Copy::Sql({Select(), Source("Places"), Column("[City] & \"!\"", "Shout")}));
    EXPECT_EQ(copy.Rows({Select(), Source("V"), Column("V.Shout"), Where("V.Shout = \"ANCONA!\"")}), (Rows{"Ancona!"}));
}

TEST(SqliteSelect, NamesThatHoldQuotesAndSpacesAreNamesStill) {
    const Copy copy;
    copy.Run(
        "CREATE TABLE \"Luoghi \"\"A\"\"\" (\"l'Aquila\" TEXT COLLATE JET); INSERT INTO \"Luoghi \"\"A\"\"\" VALUES "
        "('x')");
    EXPECT_EQ(copy.Rows({Select(), Source("Luoghi \"A\"", "L\"a"), Column("[L\"a].[l'Aquila]", "l'\"q\""),
                         Where("[L\"a].[l'Aquila] = 'X'")}),
              (Rows{"x"}));
}

TEST(SqliteSelect, TopAndTheNamesOfUnnamedColumns) {
    const Copy copy;
    EXPECT_EQ(copy.Rows({Select(), Flags(QueryFlag::kTop, "2"), Source("Customers"), Column("Customers.Id"),
                         OrderBy("Customers.Id", true)}),
              (Rows{"3", "2"}));
    const std::vector rows = {Select(),           Source("Customers"),        Column("Customers.Name"),
                              Column("[Id] * 2"), Column("[Id] + 1", "Next"), Column("[Id] & \"\"")};
    EXPECT_EQ(copy.ColumnName(rows, 0), "Name");
    EXPECT_EQ(copy.ColumnName(rows, 1), "Expr1000");
    EXPECT_EQ(copy.ColumnName(rows, 2), "Next");
    EXPECT_EQ(copy.ColumnName(rows, 3), "Expr1001");
}

// The reader's own plan takes only the queries of its shape: the ORDER BY is given apart only where a term means
// there what it means after ORDER BY, and the rows are those of the query: a term is read from the output column
// that is the same expression, but for one before a star, whose place is not known, and any other comes as a further
// column. Inner and left joins of tables, each to the one before, and tables after a comma, are of its shape.
TEST(SqliteSelect, GivesTheWrittenOrderOnlyToQueriesOfItsShape) {
    const Copy copy;
    const auto written = [](const std::string& jet) {
        const auto compound = norvanta::access::query::ParseSelectStatement("Q", jet);
        return norvanta::access::query::SqliteSelectInWrittenOrder(
            "Q", compound.parts.front(), [](const std::string& source) { return source != "V"; });
    };
    const std::string query = "SELECT Customers.Name AS Id, Customers.Id AS Name FROM Customers";
    const auto ordered = written(query + " ORDER BY Customers.Id DESC, Customers.Name");
    ASSERT_TRUE(ordered);
    EXPECT_EQ(copy.RowsOf(ordered->sql), (Rows{"Rossi|1", "Rossi|2", "Bianchi|3"}));
    EXPECT_EQ(ordered->termsFromEnd, (std::vector<size_t>{0, 1}));
    const auto starred = written(
        "SELECT Customers.Id, Customers.*, Customers.Name FROM Customers ORDER BY Customers.Name, Customers.Id");
    ASSERT_TRUE(starred);
    EXPECT_EQ(copy.RowsOf(starred->sql), (Rows{"1|1|Rossi|Rossi|1", "2|2|Rossi|Rossi|2", "3|3|Bianchi|Bianchi|3"}));
    EXPECT_EQ(starred->termsFromEnd, (std::vector<size_t>{1, 0}));
    const std::string joined = "SELECT Orders.Id, Customers.Name FROM ";
    const std::string on = " ON Orders.CustomerId = Customers.Id";
    for (const std::string& from :
         std::vector<std::string>{"Orders INNER JOIN Customers" + on, "Orders LEFT JOIN Customers" + on,
                                  "Orders, Customers WHERE Orders.CustomerId = Customers.Id"}) {
        const auto inOrder = written(joined + from + " ORDER BY Customers.Name");
        ASSERT_TRUE(inOrder) << from;
        EXPECT_EQ(copy.RowsOf(inOrder->sql), (Rows{"10|Rossi", "11|Rossi", "12|Rossi"})) << from;
    }
    for (const std::string& other : std::vector<std::string>{
             query + " ORDER BY Id", query + " ORDER BY 2", query + " ORDER BY Sum(Customers.Id)", query,
             "SELECT TOP 2 Customers.Name FROM Customers ORDER BY Customers.Id",
             "SELECT Customers.Name FROM Customers GROUP BY Customers.Name ORDER BY Customers.Name",
             "SELECT DISTINCTROW Customers.Name FROM Customers, Orders ORDER BY Customers.Name",
             "SELECT V.Name FROM V ORDER BY V.Name",
             joined + "Orders RIGHT JOIN Customers" + on + " ORDER BY Orders.Id",
             joined + "Customers, Orders INNER JOIN V ON V.Id = Orders.Id ORDER BY Orders.Id",
             joined + "Customers INNER JOIN (Orders INNER JOIN Places ON Orders.Id = Places.City)" + on +
                 " ORDER BY Orders.Id"})
        EXPECT_FALSE(written(other)) << other;
}

TEST(SqliteSelect, AUnionDropsTheRowsJetTakesForEqualAndOrdersTheWhole) {
    const Copy copy;
    const auto lowered = [](std::vector<std::string> rows) {
        for (std::string& row : rows)
            for (char& c : row) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return rows;
    };
    // Roma and ROMA are one row to Jet, and so are ancona and Ancona; the order is the whole union's.
    EXPECT_EQ(lowered(copy.RowsOf(
                  Copy::UnionSql("SELECT City FROM Places UNION SELECT \"ancona\" FROM Customers ORDER BY City DESC"))),
              (Rows{"roma", "forlì", "città", "ancona"}));
    // UNION ALL keeps every row of every part; a part's TOP stays its own.
    EXPECT_EQ(copy.RowsOf(Copy::UnionSql("SELECT City FROM Places UNION ALL SELECT TOP 1 Name FROM Customers")).size(),
              6u);
    // UNION and UNION ALL left to right: (Places UNION Places) UNION ALL Places.
    EXPECT_EQ(copy.RowsOf(Copy::UnionSql("SELECT City FROM Places UNION SELECT City FROM Places UNION ALL SELECT "
                                         "City FROM Places"))
                  .size(),
              4u + 5u);
    // The columns are named as the first part names them.
    EXPECT_EQ(copy.ColumnNameOf(Copy::UnionSql("SELECT City AS Place FROM Places UNION SELECT Name FROM Customers"), 0),
              "Place");
}

// DistinctRows keeps the rows SQLite's DISTINCT keeps with the collation JET: the same number, each the first of
// its kind, over values of every kind.
TEST(DistinctRows, KeepsTheFirstOfEachKindAsJetsDistinctDoes) {
    const Copy copy;
    copy.Run(
        "CREATE TABLE v (a TEXT COLLATE JET, b);"
        "INSERT INTO v VALUES ('Roma', 1), ('ROMA', 1.0), ('Roma', '1'), (NULL, NULL), (NULL, NULL), ('roma', 2),"
        "('Città', 2.5), ('CITTÀ', 2.5), ('Citta', 2.5), ('', x'00'), ('', x'00'), ('', x'0000'), (NULL, '')");
    const norvanta::sqlite::Statement all = copy.Prepare("SELECT a, b FROM v ORDER BY rowid");
    norvanta::access::query::DistinctRows distinct;
    Rows kept;
    while (sqlite3_step(all.get()) == SQLITE_ROW) {
        if (!IsNewRow(distinct, all.get())) continue;
        const auto* a = reinterpret_cast<const char*>(sqlite3_column_text(all.get(), 0));
        kept.push_back(std::string(a ? a : "NULL") + "|" + std::to_string(sqlite3_column_type(all.get(), 1)));
    }
    EXPECT_EQ(kept, (Rows{"Roma|1", "Roma|3", "NULL|5", "roma|1", "Città|2", "Citta|2", "|4", "|4", "NULL|3"}));
    EXPECT_EQ(copy.RowsOf("SELECT DISTINCT a, b FROM v").size(), kept.size());
}

// The rowids of the rows of table v that DistinctRows keeps, given columns, in the order of their rowids.
Rows KeptRows(const Copy& copy, const std::string& columns) {
    const norvanta::sqlite::Statement all = copy.Prepare("SELECT " + columns + " FROM v ORDER BY rowid");
    norvanta::access::query::DistinctRows distinct;
    Rows kept;
    for (int rowid = 1; sqlite3_step(all.get()) == SQLITE_ROW; ++rowid)
        if (IsNewRow(distinct, all.get())) kept.push_back(std::to_string(rowid));
    return kept;
}

// Against SQLite as the oracle, on many rows drawn from values that are equal to Jet in ways a key could miss
// (case, accented capitals, 1 and 1.0 and -0.0, an integer past a double's precision beside its nearest double)
// and values that only look alike (the text '1', the blob x'31', an accent dropped): a row is kept exactly when no
// earlier row equals it column by column as SQLite compares with the collation JET, NULL equal to NULL.
TEST(DistinctRows, KeepsARowExactlyWhenNoEarlierRowEqualsItAsSqliteWithJetCompares) {
    const std::string rows = RandomPairs(
        "'Roma' 'ROMA' 'roma' 'Città' 'CITTÀ' 'Citta' 'ì' 'Ì' 'i' '' NULL 0 -0.0 1 1.0 2.5 1e300 '1' x'31' x'' "
        "9007199254740993 9007199254740992 9007199254740992.0",
        800, 11);
    const Copy copy;
    copy.Run("CREATE TABLE v (a COLLATE JET, b COLLATE JET); INSERT INTO v VALUES " + rows);

    const Rows kept = KeptRows(copy, "a, b");
    const Rows firsts = copy.RowsOf(
        "SELECT x.rowid FROM v AS x WHERE NOT EXISTS "
        "(SELECT 1 FROM v AS y WHERE y.rowid < x.rowid AND y.a IS x.a AND y.b IS x.b) ORDER BY x.rowid");
    EXPECT_EQ(kept, firsts);
    EXPECT_EQ(copy.RowsOf("SELECT DISTINCT a, b FROM v").size(), kept.size());
}

// A row that starts with the texts the row before started with takes their part of that row's key: it must not where
// a value is of another kind with the same bytes (NULL and '', the blob x'31' and the number 1 and the text '1'), and
// what follows the shared texts still counts. Against SQLite as the oracle, as above.
TEST(DistinctRows, TellsRowsApartThatStartAsTheRowBeforeDid) {
    const Copy copy;
    copy.Run(
        "CREATE TABLE v (a COLLATE JET, b COLLATE JET, c COLLATE JET); INSERT INTO v VALUES "
        "('', 'x', 'Roma'), (NULL, 'x', 'Roma'), ('1', 'x', 'Roma'), (x'31', 'x', 'Roma'), (1, 'x', 'Roma'),"
        "('1', 'x', 'ROMA'), ('1', 'X', 'Rome'), ('1', 'X', NULL), ('1', 'X', ''), ('1', 'X', NULL), (1, 'x', 'roma'),"
        "('1', x'78', 'Roma'), ('1', 'x', 'Roma'), ('', 'x', 'Roma'), (NULL, 'x', 'Roma')");
    const Rows kept = KeptRows(copy, "a, b, c");
    EXPECT_EQ(kept, copy.RowsOf("SELECT x.rowid FROM v AS x WHERE NOT EXISTS (SELECT 1 FROM v AS y WHERE y.rowid < "
                                "x.rowid AND y.a IS x.a AND y.b IS x.b AND y.c IS x.c) ORDER BY x.rowid"));
    EXPECT_EQ(kept, (Rows{"1", "2", "3", "4", "5", "7", "8", "9", "12"}));
}

// Against SQLite as the oracle, on rows drawn from few values of every kind (so that many are alike in the
// terms): SortedRows puts them in the order SQLite's ORDER BY with the collation JET gives, ascending and
// descending, rows alike in every term in the order they came.
TEST(SortedRows, OrdersRowsAsSqlitesOrderByWithJetDoesKeepingAlikeRowsInTheirOrder) {
    const std::string rows = RandomPairs(
        "'Roma' 'ROMA' 'roma' 'Città' 'CITTÀ' 'Citta' '' NULL 0 -0.0 1 1.0 2.5 -3 '1' x'31' x'' x'0100' "
        "9007199254740993 9007199254740992.0",
        600, 5);
    const Copy copy;
    copy.Run("CREATE TABLE v (a, b); INSERT INTO v VALUES " + rows);

    // The rows' rowid and a, then b: the terms are read from both.
    for (const auto& [order, terms, descending] :
         {std::tuple{"a COLLATE JET, b COLLATE JET", std::vector<size_t>{1, 2}, std::vector{false, false}},
          std::tuple{"a COLLATE JET DESC, b COLLATE JET", std::vector<size_t>{1, 2}, std::vector{true, false}},
          std::tuple{"b COLLATE JET DESC", std::vector<size_t>{2}, std::vector{true}}}) {
        norvanta::access::query::SortedRows sorted(2, terms, descending);
        const norvanta::sqlite::Statement all = copy.Prepare("SELECT rowid, a, b FROM v ORDER BY rowid");
        std::vector<norvanta::access::query::RowValue> row;
        while (sqlite3_step(all.get()) == SQLITE_ROW) {
            norvanta::access::query::ReadRow(all.get(), sqlite3_column_count(all.get()), row);
            sorted.Add(row);
        }
        sorted.Sort();
        Rows got;
        for (size_t r = 0; r < sorted.Count(); ++r) {
            sorted.Read(r, row);
            got.push_back(std::string(row[0].bytes));
        }
        EXPECT_EQ(got, copy.RowsOf(std::string("SELECT rowid FROM v ORDER BY ") + order)) << order;
    }
}

}  // namespace
