// The place model built on a thread of its own while rows come in: the same model as built on the reader's thread,
// across many batches, and a reading that fails midway leaves no thread behind.
#include "data/places_builder_thread.h"
#include "data/place_source_rules.h"
#include "tests/data/places_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace norvanta::data {
namespace {

using namespace std::string_literals;

// Rows of every kind the readers hand over: NULLs, bytes that are no UTF-8, U+0000, names of half a megabyte (so
// that batches also fill by their bytes, a row going whole into the next batch, and a batch holds a row longer than
// its bytes), and the generated rows' repeats; more than a few batches of them.
std::vector<PlaceRow> ManyRows() {
    std::vector<PlaceRow> rows;
    for (const test::Row& row : test::GenerateRows(20000, 5u)) rows.push_back({row[0], row[1], row[2], row[3]});
    rows[3][1].reset();
    // A value that is no UTF-8 twice in a row, then its repaired name, which begins the second batch.
    rows[4094][0] = "A\xFF"s;
    rows[4095][0] = "A\xFF"s;
    rows[4096][0] = "A\uFFFD"s;
    rows[4096][3] = "a\0b"s;
    for (std::size_t row = 7000; row < 7004; ++row) rows[row][3] = std::string(500'000, 'x') + std::to_string(row % 2);
    rows[7004][2] = std::string(700'000, 'p');
    return rows;
}

// Whatever the source's size makes the first batch guess of the rows to come (none, too few, about right, far too
// many), the model is the same.
TEST(PlacesBuilderThreadTest, BuildsWhatTheRowsMakeInMemory) {
    const std::vector<PlaceRow> rows = ManyRows();
    const Places expected(rows);
    for (const std::uint64_t sourceBytes : {0ull, 4096ull, 1'000'000ull, 100'000'000ull}) {
        SCOPED_TRACE(sourceBytes);
        PlacesBuilderThread builder(sourceBytes);
        for (const PlaceRow& row : rows) builder.Add(ValuesOf(row));
        const Places built = std::move(builder).Build();

        ASSERT_EQ(built.RowCount(), expected.RowCount());
        ASSERT_EQ(built.NameCount(), expected.NameCount());
        for (int number = 0; number < built.NameCount(); ++number)
            ASSERT_EQ(built.DistinctName(number), expected.DistinctName(number));
        for (int row = 0; row < built.RowCount(); ++row)
            for (Level level : kLevels) ASSERT_EQ(built.NameNumber(row, level), expected.NameNumber(row, level)) << row;
        for (Level level : kLevels)
            for (int position = 0; position < built.RowCount(); ++position)
                ASSERT_EQ(built.Index(level).RowAt(position), expected.Index(level).RowAt(position));
    }
}

// A batch that holds almost as many bytes as it is sent at still takes a row of four of the longest values; a longer
// value is a fault of the reader, which the source rules keep from coming.
TEST(PlacesBuilderThreadTest, TakesTheLongestValuesAndRefusesLonger) {
    const std::vector<PlaceRow> rows = {
        {std::string(262'000, 'a'), std::string(262'000, 'b'), std::string(262'000, 'c'), std::string(262'000, 'd')},
        {std::string(kMaxNameBytes, 'e'), std::string(kMaxNameBytes, 'f'), std::string(kMaxNameBytes, 'g'),
         std::string(kMaxNameBytes, 'h')},
        {"z", std::nullopt, "", "z"}};
    PlacesBuilderThread builder;
    for (const PlaceRow& row : rows) builder.Add(ValuesOf(row));
    const Places built = std::move(builder).Build();
    ASSERT_EQ(built.RowCount(), 3);
    for (int row = 0; row < 3; ++row)
        for (Level level : kLevels)
            EXPECT_EQ(built.Name(row, level), rows[static_cast<std::size_t>(row)][Ordinal(level)].value_or(""));

    // Refused also right after a row of the longest values, which took a batch's room of its own.
    PlacesBuilderThread refusing;
    const std::string longer(kMaxNameBytes + 1, 'x');
    EXPECT_THROW(refusing.Add({"z", "r", "p", longer}), std::length_error);
    refusing.Add(ValuesOf(rows[1]));
    EXPECT_THROW(refusing.Add({"z", "r", "p", longer}), std::length_error);
}

TEST(PlacesBuilderThreadTest, NoRowsMakeNoPlaces) { EXPECT_EQ(PlacesBuilderThread().Build().RowCount(), 0); }

// A reader that throws midway drops the builder: its thread stops, whether it is waiting for rows or building.
TEST(PlacesBuilderThreadTest, ADroppedBuilderStopsItsThread) {
    const std::vector<PlaceRow> rows = ManyRows();
    for (std::size_t count : {0u, 10u, 4096u, 20000u}) {
        PlacesBuilderThread builder;
        for (std::size_t row = 0; row < count; ++row) builder.Add(ValuesOf(rows[row]));
    }
}

}  // namespace
}  // namespace norvanta::data
