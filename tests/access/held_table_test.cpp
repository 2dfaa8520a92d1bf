// A table the query reads only through an automatic index is held in memory and read by SQLite as a virtual table:
// against SQLite's own copy and automatic index as the oracle, the query gives the same rows in the same order,
// where SQLite plans it alike (which the plans tell), and the plans tell where it does not.
#include "platform/access/reader/held_table.h"
#include "tests/access/jet_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using norvanta::access::query::AutomaticIndexOf;
using norvanta::access::query::QueryPlan;
using norvanta::access::reader::AddHeldTables;
using norvanta::access::reader::ColumnType;
using norvanta::access::reader::HeldTable;
using norvanta::access::reader::HeldTableName;
using norvanta::access::reader::PlansAlike;
using norvanta::access::reader::TableRow;
using norvanta::access::reader::TableValue;
using Value = std::optional<std::string>;

const std::vector<std::string> kCityColumns = {"Province", "City", "Code", "Code 2"};

std::string CityTable(const std::string& name) {
    return "CREATE TABLE " + name +
           " (Province TEXT COLLATE JET, City TEXT COLLATE JET, Code TEXT COLLATE JET, [Code 2] TEXT COLLATE JET);";
}

std::vector<std::string> Rows(const norvanta::test::JetDatabase& database, const std::string& sql) {
    const norvanta::storage::SqliteStatement statement = database.Prepare(sql);
    std::vector<std::string> out;
    while (sqlite3_step(statement.get()) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < sqlite3_column_count(statement.get()); ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), c));
            row += (c ? "|" : "") + std::string(text ? text : "NULL");
        }
        out.push_back(row);
    }
    return out;
}

// Holds cities of these cells (province, city, code, second code) and runs queries that look them up, as against
// a copy of them, with look-ups that answer alone for their conditions where lookUpsAlone says they may.
void ExpectRowsOfTheCopy(const std::vector<std::vector<Value>>& cells, bool lookUpsAlone) {
    std::string setup =
        "CREATE TABLE P (Zone TEXT COLLATE JET, Name TEXT COLLATE JET, Code TEXT COLLATE JET, Number NUMERIC);"
        "INSERT INTO P VALUES ('Z1', 'Roma', 'RM', 12), ('Z2', 'città', 'CT', 5), ('Z1', 'FORLÌ', 'fc', 2.5), "
        "('Z2', 'roma', 'rm', NULL), ('Z1', 'Città', 'ct', 12.0), ('Z3', NULL, 'RM', 7), ('Z2', 'Forlì', '12.0', 12);"
        // A union's column takes the kind of the first SELECT's (text) and holds the numbers of the second.
        "CREATE VIEW U AS SELECT Code FROM P UNION ALL SELECT Number FROM P;" +
        CityTable("C") + "INSERT INTO C VALUES ";
    std::map<std::string, HeldTable> held;
    HeldTable& table = held[HeldTableName("C")];
    for (const std::string& name : kCityColumns) table.columns.push_back({name, ColumnType::Text});
    for (size_t r = 0; r < cells.size(); ++r) {
        TableRow row;
        setup += r ? ", (" : "(";
        for (size_t c = 0; c < cells[r].size(); ++c) {
            const Value& value = cells[r][c];
            setup += (c ? ", " : "") + (value ? "'" + *value + "'" : std::string("NULL"));
            row.push_back(value ? TableValue{TableValue::Kind::Text, *value, 0, 0} : TableValue());
        }
        setup += ")";
        table.rows.Add(row);
    }
    const norvanta::test::JetDatabase copied(setup + ";"), withHeld(setup + ";");
    AddHeldTables(withHeld.Connection(), held);

    struct Query {
        std::string sql;
        size_t leastRows;  // so that the order of many shows
        bool readsUnion;   // which the reader holds for no look-up alone
    };
    const Query queries[] = {
        // Looked up by province and code, the city and second code read too: rows alike in the first two come in
        // the order of the others' bytes.
        {"SELECT P.Zone, C.Province, C.City, C.Code, C.[Code 2] FROM P INNER JOIN C ON (C.Province = P.Name AND "
         "C.Code = P.Code) ORDER BY P.Zone",
         50, false},
        {"SELECT C.City, P.Zone FROM P INNER JOIN C ON C.Province = P.Name", 50, false},
        // The place files' query: a LEFT JOIN that the WHERE clause and a later join's ON clause make an inner one.
        {"SELECT P.*, C.Province, C.City FROM ((P LEFT JOIN P AS Q ON P.Code = Q.Code) INNER JOIN C ON (Q.Name = "
         "C.Province AND Q.Code = C.Code)) WHERE Q.Zone = 'Z1' OR Q.Zone IN ('Z2') ORDER BY C.Province",
         50, false},
        // Codes compared with numbers, which become texts ('12', '2.5', not '12.0'), and with a blob, alike to none.
        {"SELECT P.Zone, C.City, C.Code FROM P INNER JOIN C ON C.Code = P.Number + 0", 50, false},
        {"SELECT P.Zone, C.City FROM P INNER JOIN C ON C.Code = CASE WHEN P.Zone = 'Z1' THEN CAST(P.Code AS BLOB) "
         "ELSE P.Code END",
         50, false},
        // A code compared with a number as a number too ('12.0' = 12), which no index of texts could look up.
        {"SELECT P.Zone, C.City FROM P INNER JOIN C ON (C.Code = P.Number AND C.Code = P.Code)", 50, false},
        {"SELECT P.Zone, C.City FROM P INNER JOIN C ON (C.Code = P.Code AND C.Code = P.Number)", 50, false},
        // Compared with a union's numbers as numbers, alike to no code.
        {"SELECT U.Code, C.City FROM U CROSS JOIN C ON C.Code = U.Code", 50, true},
    };
    for (const Query& query : queries) {
        const std::string& sql = query.sql;
        const auto before = QueryPlan(withHeld.Connection(), sql);
        ASSERT_TRUE(before) << sql;
        const auto index = AutomaticIndexOf(*before, "C", "C", kCityColumns);
        ASSERT_TRUE(index) << sql;
        table.index = *index;
        table.lookUpsAlone = lookUpsAlone && !query.readsUnion;
        withHeld.Run(
            "DROP TABLE C; CREATE VIRTUAL TABLE [C`held] USING norvanta_held; "
            "CREATE VIEW C AS SELECT * FROM [C`held]");
        const auto after = QueryPlan(withHeld.Connection(), sql);
        ASSERT_TRUE(before && after);
        EXPECT_TRUE(PlansAlike(*before, *after, 1)) << sql;
        const std::vector<std::string> expected = Rows(copied, sql);
        EXPECT_GE(expected.size(), query.leastRows) << sql;
        EXPECT_EQ(Rows(withHeld, sql), expected) << sql;
        withHeld.Run("DROP VIEW C; DROP TABLE [C`held];" + CityTable("C"));
    }
}

// Cities drawn from names and codes that JET holds equal in ways an order could miss (case, accented capitals),
// many alike in the columns looked up and told apart by the others only, or by nothing: the order in which SQLite
// finds them shows, in an ORDER BY's ties as in a query without one. The rows come in the order drawn, and in the
// order of their other columns but for a few, which leaves the rows alike in the columns looked up a few runs in
// order.
TEST(HeldTable, GivesTheRowsOfTheCopyInItsOrderWhereSqlitePlansAlike) {
    const std::vector<Value> provinces = {"Roma", "ROMA", "roma", "Città", "CITTÀ", "città", "Forlì", "FORLÌ", {}};
    const std::vector<Value> cities = {"A", "a", "B", "b", "Ä", "ä", {}};
    const std::vector<Value> codes = {"RM", "rm", "CT", "FC", {}, "12", "12.0", "2.5", "5"};
    std::mt19937 random(11);
    const auto draw = [&](const std::vector<Value>& from) { return from[random() % from.size()]; };
    std::vector<std::vector<Value>> drawn;
    for (int row = 0; row < 800; ++row) drawn.push_back({draw(provinces), draw(cities), draw(codes), draw(cities)});
    std::vector<std::vector<Value>> inOrder = drawn;
    std::stable_sort(inOrder.begin(), inOrder.end(),
                     [](const auto& a, const auto& b) { return std::pair(a[1], a[3]) < std::pair(b[1], b[3]); });
    std::vector<std::vector<Value>> nearlyInOrder;  // every 97th row first
    for (const bool first : {true, false})
        for (size_t r = 0; r < inOrder.size(); ++r)
            if ((r % 97 == 0) == first) nearlyInOrder.push_back(inOrder[r]);
    for (const auto& [name, cells] : {std::pair{"drawn", drawn}, std::pair{"nearly in order", nearlyInOrder}})
        for (const bool lookUpsAlone : {false, true}) {
            SCOPED_TRACE(std::string(name) + (lookUpsAlone ? ", look-ups alone" : ""));
            ExpectRowsOfTheCopy(cells, lookUpsAlone);
        }
}

TEST(HeldTable, PlansAreAlikeOnlyWhereTheHeldTableIsLookedUpWhereItsIndexWas) {
    const std::vector<std::string> copied = {"0 SCAN P", "0 SEARCH C USING AUTOMATIC COVERING INDEX (Name=?)",
                                             "0 USE TEMP B-TREE FOR ORDER BY"};
    const std::vector<std::string> lookedUp = {"0 SCAN P", "0 SCAN C`held VIRTUAL TABLE INDEX 1:7",
                                               "0 USE TEMP B-TREE FOR ORDER BY"};
    EXPECT_TRUE(PlansAlike(copied, lookedUp, 1));
    EXPECT_TRUE(PlansAlike(copied, {"0 SCAN P", "0 SCAN C`held VIRTUAL TABLE INDEX 2:7", lookedUp[2]}, 1));
    EXPECT_FALSE(PlansAlike(copied, {"0 SCAN P", "0 SCAN C`held VIRTUAL TABLE INDEX 3:7", lookedUp[2]}, 1));
    EXPECT_FALSE(PlansAlike(copied, lookedUp, 2));
    EXPECT_FALSE(PlansAlike(copied, {"0 SCAN P", "0 SCAN C`held VIRTUAL TABLE INDEX 0:7", lookedUp[2]}, 1));
    EXPECT_FALSE(PlansAlike(
        copied, {"0 SCAN C`held VIRTUAL TABLE INDEX 0:7", "0 SEARCH P USING INDEX x (Name=?)", lookedUp[2]}, 1));
    EXPECT_FALSE(PlansAlike(copied, {"0 SCAN P", "0 SCAN C`held VIRTUAL TABLE INDEX 1:7 LEFT-JOIN", lookedUp[2]}, 1));
    EXPECT_FALSE(PlansAlike(copied, {"0 SCAN P", "1 SCAN C`held VIRTUAL TABLE INDEX 1:7", lookedUp[2]}, 1));
    EXPECT_FALSE(PlansAlike(copied, {"0 SCAN P", "0 SCAN D`held VIRTUAL TABLE INDEX 1:7", lookedUp[2]}, 1));
    EXPECT_FALSE(PlansAlike(copied, {lookedUp[0], lookedUp[1]}, 1));
}

}  // namespace
