// Tables held in memory and read by SQLite as virtual tables, as the reader holds a query's tables where it plans
// the query itself: against SQLite's own copy of the same rows as the oracle, a statement whose joins come as
// written gives the same rows, in the order of the tables' rows, the first table's first, as the reader defines it.
#include "platform/access/reader/held_table.h"
#include "tests/access/jet_database.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using norvanta::access::query::RowValue;
using norvanta::access::reader::AddHeldTables;
using norvanta::access::reader::ColumnType;
using norvanta::access::reader::DeclaredType;
using norvanta::access::reader::HeldTable;
using norvanta::access::reader::TableColumn;

// A cell: a text, a whole number, a real, or NULL.
struct Cell {
    enum { Null, Text, Integer, Real } kind = Null;
    std::string text;
    double number = 0;

    RowValue Value() const {
        switch (kind) {
        case Text: return {SQLITE_TEXT, 0, 0, text};
        case Integer: return {SQLITE_INTEGER, static_cast<sqlite3_int64>(number), 0, {}};
        case Real: return {SQLITE_FLOAT, 0, number, {}};
        case Null: break;
        }
        return {};
    }
    std::string Literal() const {
        switch (kind) {
        case Text: return "'" + text + "'";
        case Integer: return std::to_string(static_cast<long long>(number));
        case Real: return std::to_string(number);
        case Null: break;
        }
        return "NULL";
    }
};

struct Table {
    std::string name;
    std::vector<TableColumn> columns;
    std::vector<std::vector<Cell>> rows;
};

// Provinces and cities drawn at random (seed 11) from values that differ in case, and in accent, from numbers alike
// as integers and reals, and from NULLs: P (Name, Code, Number) and C (Province, City, Code, Number).
std::vector<Table> RandomTables() {
    const std::vector<Cell> names = {{Cell::Text, "Roma", 0},  {Cell::Text, "ROMA", 0},  {Cell::Text, "Forlì", 0},
                                     {Cell::Text, "forli", 0}, {Cell::Text, "Città", 0}, {Cell::Text, "12", 0},
                                     {Cell::Null, "", 0}};
    const std::vector<Cell> numbers = {{Cell::Integer, "", 12},
                                       {Cell::Real, "", 12.0},
                                       {Cell::Real, "", 2.5},
                                       {Cell::Integer, "", 7},
                                       {Cell::Null, "", 0}};
    std::mt19937 random(11);
    const auto pick = [&](const std::vector<Cell>& from) { return from[random() % from.size()]; };
    Table provinces{"P", {{"Name", ColumnType::Text}, {"Code", ColumnType::Text}, {"Number", ColumnType::Real}}, {}};
    // Each column holds what the file's does: a real column reals, an integer column integers.
    for (int r = 0; r < 12; ++r) {
        Cell number = pick(numbers);
        if (number.kind == Cell::Integer) number.kind = Cell::Real;
        provinces.rows.push_back({pick(names), pick(names), number});
    }
    Table cities{"C",
                 {{"Province", ColumnType::Text},
                  {"City", ColumnType::Text},
                  {"Code", ColumnType::Text},
                  {"Number", ColumnType::Integer}},
                 {}};
    for (int r = 0; r < 60; ++r) {
        Cell number = pick(numbers);
        if (number.kind == Cell::Real) number = {Cell::Integer, "", std::floor(number.number)};
        cities.rows.push_back({pick(names), {Cell::Text, "c" + std::to_string(r), 0}, pick(names), number});
    }
    return {provinces, cities};
}

std::vector<std::string> Rows(const norvanta::test::JetDatabase& database, const std::string& sql) {
    const norvanta::sqlite::Statement statement = database.Prepare(sql);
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

TEST(HeldTable, GivesTheRowsOfTheCopyInTheOrderOfTheTablesRows) {
    const std::vector<Table> tables = RandomTables();
    std::map<std::string, HeldTable> held;
    norvanta::test::JetDatabase copy("");
    for (const Table& table : tables) {
        HeldTable& kept = held[table.name];
        kept.columns = table.columns;
        std::string create = "CREATE TABLE " + table.name + " (";
        for (size_t c = 0; c < table.columns.size(); ++c)
            create += (c ? ", " : "") + table.columns[c].name + " " + DeclaredType(table.columns[c].type);
        copy.Run(create + ")");
        for (const std::vector<Cell>& cells : table.rows) {
            std::vector<RowValue> row;
            std::string values;
            for (const Cell& cell : cells) {
                row.push_back(cell.Value());
                values += (values.empty() ? "" : ", ") + cell.Literal();
            }
            kept.rows.Add(row);
            copy.Run("INSERT INTO " + table.name + " VALUES (" + values + ")");
        }
    }
    norvanta::test::JetDatabase holding("");
    AddHeldTables(holding.Connection(), held);
    for (const Table& table : tables) holding.Run("CREATE VIRTUAL TABLE " + table.name + " USING norvanta_held");

    struct Case {
        const char* name;
        std::string select;  // as the reader writes it, its joins as written
        std::string order;   // the order of the tables' rows, on the copy
    };
    const std::string all = "SELECT P.Name, P.Code, P.Number, C.Province, C.City, C.Code, C.Number FROM ";
    const Case cases[] = {
        {"texts alike ignoring case", all + "P CROSS JOIN C ON C.Province = P.Name", "P._rowid_, C._rowid_"},
        {"a left join's rows without a match", all + "P LEFT JOIN C ON C.Province = P.Name", "P._rowid_, C._rowid_"},
        {"two columns", all + "P CROSS JOIN C ON C.Province = P.Name AND C.Code = P.Code", "P._rowid_, C._rowid_"},
        {"numbers alike as integers and reals", all + "C CROSS JOIN P ON P.Number = C.Number", "C._rowid_, P._rowid_"},
        {"a value of the statement", all + "C CROSS JOIN P ON P.Name = C.Code WHERE C.Province = 'roma'",
         "C._rowid_, P._rowid_"},
        {"no condition to look up by", all + "C CROSS JOIN P ON P.Name > C.Province", "C._rowid_, P._rowid_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> expected = Rows(copy, c.select + " ORDER BY " + c.order);
        EXPECT_EQ(Rows(holding, c.select), expected);
        EXPECT_FALSE(expected.empty());
    }
    // A text is alike to no number, where Access refuses to compare them and SQLite, on the copy, converts one.
    for (const std::string& across :
         {all + "P CROSS JOIN C ON C.Province = P.Number", all + "P CROSS JOIN C ON C.Number = P.Name"}) {
        SCOPED_TRACE(across);
        EXPECT_FALSE(Rows(copy, across).empty());
        EXPECT_TRUE(Rows(holding, across).empty());
    }
}

}  // namespace
