// A table the query reads only through an automatic index of SQLite's is copied in that index's order: which
// tables qualify (read from SQLite's own plan), the order the copy takes, and, against SQLite as the oracle, that
// the query's rows and their order are what the file's order gives.
#include "platform/access/reader/index_order.h"
#include "platform/access/query/automatic_index.h"
#include "tests/access/jet_database.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using norvanta::access::query::AutomaticIndexOf;
using norvanta::access::query::QueryPlan;
using norvanta::access::reader::IndexOrder;
using norvanta::access::reader::TableValue;
using Columns = std::optional<std::vector<size_t>>;

std::string CityTable(const std::string& name) {
    return "CREATE TABLE " + name +
           " (Province TEXT COLLATE JET, City TEXT COLLATE JET, Code TEXT COLLATE JET, [Code 2] TEXT COLLATE JET);";
}

// Provinces P, and cities C looked up by their province and its code, as the place files join them.
const std::string kTables =
    "CREATE TABLE P (Zone TEXT COLLATE JET, Name TEXT COLLATE JET, Code TEXT COLLATE JET);" + CityTable("C");
const std::vector<std::string> kCityColumns = {"Province", "City", "Code", "Code 2"};

TEST(AutomaticIndex, GivesTheColumnsOnlyWhereTheIndexIsTheStatementsOneWayToTheTable) {
    const norvanta::test::JetDatabase database(kTables);
    struct Case {
        const char* name;
        std::string sql;
        std::string label;
        Columns columns;
    };
    const Case cases[] = {
        {"a join that looks cities up by province and code",
         "SELECT P.Zone, C.City FROM P INNER JOIN C ON (C.Province = P.Name AND C.Code = P.Code) ORDER BY P.Zone", "C",
         std::vector<size_t>{0, 2}},
        {"under another name, written in another case",
         "SELECT P.Zone, x.City FROM P INNER JOIN c AS x ON x.Province = P.Name", "x", std::vector<size_t>{0}},
        {"the right side of a left join", "SELECT P.Zone, C.City FROM P LEFT JOIN C ON C.Province = P.Name", "C",
         std::vector<size_t>{0}},
        {"a column whose name starts another's", "SELECT P.Zone FROM P INNER JOIN C ON C.[Code 2] = P.Code", "C",
         std::vector<size_t>{3}},
        {"read in its own order", "SELECT City FROM C ORDER BY City", "C", std::nullopt},
        {"read in its own order while the other table is looked up",
         "SELECT P.Zone, C.City FROM P INNER JOIN C ON C.Province = P.Name WHERE C.City = 'A'", "C", std::nullopt},
        {"not read at all", "SELECT Zone FROM P", "C", std::nullopt},
        {"a statement SQLite refuses", "SELECT Nothing FROM C", "C", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto plan = QueryPlan(database.Connection(), c.sql);
        const auto index = plan ? AutomaticIndexOf(*plan, "C", c.label, kCityColumns) : std::nullopt;
        EXPECT_EQ(index ? Columns(index->columns) : std::nullopt, c.columns) << c.name;
    }
}

TableValue Text(const char* text) { return {TableValue::Kind::Text, text, 0, 0}; }

// The order of rows by columns, and where given, where the runs of rows alike in them start in it.
std::optional<std::vector<size_t>> OrderOf(const std::vector<norvanta::access::reader::TableRow>& rows,
                                           std::vector<size_t> columns, std::vector<size_t>* runStarts = nullptr) {
    IndexOrder order(std::move(columns));
    for (const auto& row : rows) order.Add(row);
    return order.Order(runStarts);
}

TEST(IndexOrder, OrdersByTheColumnsAsJetDoesNullFirstKeepingAlikeRowsInTheirOrder) {
    const TableValue null;
    const std::vector<norvanta::access::reader::TableRow> rows = {
        {Text("Roma"), Text("b")}, {Text("città"), Text("a")}, {null, Text("z")},
        {Text("ROMA"), Text("a")}, {Text("Città"), Text("b")}, {Text("roma"), null}};
    EXPECT_EQ(OrderOf(rows, {0}), (std::vector<size_t>{2, 1, 4, 0, 3, 5}));
    EXPECT_EQ(OrderOf(rows, {0, 1}), (std::vector<size_t>{2, 1, 4, 5, 3, 0}));
    EXPECT_EQ(OrderOf(rows, {1, 0}), (std::vector<size_t>{5, 1, 3, 4, 0, 2}));
    // Runs of rows alike: NULL; città, Città; Roma, ROMA, roma by the first column, each row a run by both.
    std::vector<size_t> runStarts;
    OrderOf(rows, {0}, &runStarts);
    EXPECT_EQ(runStarts, (std::vector<size_t>{0, 1, 3, 6}));
    OrderOf(rows, {0, 1}, &runStarts);
    EXPECT_EQ(runStarts, (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6}));
    OrderOf({}, {0}, &runStarts);
    EXPECT_EQ(runStarts, (std::vector<size_t>{0}));
    EXPECT_EQ(OrderOf({{Text("a")}, {{TableValue::Kind::Integer, {}, 1, 0}}}, {0}), std::nullopt);
}

// Cities drawn from names and codes that JET holds equal in ways an order could miss (case, accented capitals),
// many of them alike in every column the query reads, so that the order SQLite finds them in shows.
TEST(IndexOrder, TheQueryGivesTheSameRowsInTheSameOrderFromTheTableLaidOutInTheIndexsOrder) {
    using Value = std::optional<std::string>;
    const std::vector<Value> provinces = {"Roma", "ROMA", "roma", "Città", "CITTÀ", "città", "Forlì", "FORLÌ", {}};
    const std::vector<Value> cities = {"A", "a", "B", "b", "Ä", {}};
    const std::vector<Value> codes = {"RM", "rm", "CT", "FC", {}};
    std::mt19937 random(7);
    const auto draw = [&](const std::vector<Value>& from) { return from[random() % from.size()]; };
    std::vector<Value> cells;
    for (int row = 0; row < 600; ++row)
        for (const auto* column : {&provinces, &cities, &codes, &cities}) cells.push_back(draw(*column));
    const auto literal = [](const Value& value) { return value ? "'" + *value + "'" : std::string("NULL"); };
    // The table name holding the cities' rows in the order given.
    const auto insert = [&](const std::string& table, const std::vector<size_t>& order) {
        std::string sql = CityTable(table) + "INSERT INTO " + table + " VALUES ";
        for (size_t r = 0; r < order.size(); ++r) {
            sql += r ? ", (" : "(";
            for (size_t c = 0; c < 4; ++c) sql += (c ? ", " : "") + literal(cells[order[r] * 4 + c]);
            sql += ")";
        }
        return sql;
    };
    const norvanta::test::JetDatabase database(kTables +
                                               "INSERT INTO P VALUES ('Z1', 'Roma', 'RM'), ('Z2', 'città', 'CT'), "
                                               "('Z1', 'FORLÌ', 'fc'), ('Z2', 'roma', 'rm'), ('Z1', 'Città', 'ct');");
    const auto query = [](const std::string& table) {
        return "SELECT P.Zone, C.Province, C.City, C.Code FROM P INNER JOIN " + table +
               " AS C ON (C.Province = P.Name AND C.Code = P.Code) ORDER BY P.Zone";
    };
    const auto rows = [&](const std::string& table) {
        const norvanta::storage::SqliteStatement statement = database.Prepare(query(table));
        std::vector<std::string> out;
        while (sqlite3_step(statement.get()) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < 4; ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), c));
                row += (c ? "|" : "") + std::string(text ? text : "NULL");
            }
            out.push_back(row);
        }
        return out;
    };

    std::vector<size_t> fileOrder(cells.size() / 4);
    for (size_t r = 0; r < fileOrder.size(); ++r) fileOrder[r] = r;
    std::vector<size_t> reversed(fileOrder.rbegin(), fileOrder.rend());
    database.Run(insert("InFileOrder", fileOrder) + ";" + insert("Reversed", reversed));
    const auto plan = QueryPlan(database.Connection(), query("InFileOrder"));
    ASSERT_TRUE(plan);
    const auto index = AutomaticIndexOf(*plan, "InFileOrder", "C", kCityColumns);
    const Columns columns = index ? Columns(index->columns) : std::nullopt;
    ASSERT_EQ(columns, (std::vector<size_t>{0, 2}));
    std::vector<norvanta::access::reader::TableRow> tableRows(cells.size() / 4);
    for (size_t v = 0; v < cells.size(); ++v)
        tableRows[v / 4].push_back(cells[v] ? Text(cells[v]->c_str()) : TableValue());
    const auto order = OrderOf(tableRows, *columns);
    ASSERT_TRUE(order);
    database.Run(insert("InIndexOrder", *order));

    const std::vector<std::string> expected = rows("InFileOrder");
    EXPECT_GT(expected.size(), 100u);
    EXPECT_EQ(rows("InIndexOrder"), expected);
    // The table's order does show where it is not the index's: rows alike to the index come in another order.
    EXPECT_NE(rows("Reversed"), expected);
}

}  // namespace
