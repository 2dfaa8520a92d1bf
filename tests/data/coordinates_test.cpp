// Coordinates as sources write them and as the place model keeps them.
#include "data/coordinates.h"
#include "data/places.h"
#include "data/places_builder_thread.h"
#include "tests/data/places_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace norvanta::data {
namespace {

TEST(Coordinates, ReadsDegreesWithADotOnly) {
    struct Case {
        const char* text;
        std::optional<double> degrees;
    };
    const Case cases[] = {
        {"45.4642", 45.4642},  {"-7", -7},
        {"+12.5", 12.5},       {".5", 0.5},
        {"180.", 180},         {"", std::nullopt},
        {"-", std::nullopt},   {"45,46", std::nullopt},
        {"1e3", std::nullopt}, {" 45", std::nullopt},
        {"45 ", std::nullopt}, {"1.2.3", std::nullopt},
        {"nan", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseDegrees(c.text), c.degrees) << c.text;
}

TEST(Coordinates, KeepSevenDecimalsAndWriteNoMore) {
    struct Case {
        double degrees;
        const char* text;
    };
    const Case cases[] = {
        {45.4642035, "45.4642035"}, {9.19, "9.19"}, {-0.5, "-0.5"}, {180, "180"}, {-180, "-180"}, {0.00000004, "0"},
        {-33.86880001, "-33.8688"}};
    for (const Case& c : cases) EXPECT_EQ(DegreesText(ToSteps(c.degrees)), c.text) << c.degrees;
    EXPECT_FALSE(IsOnEarth({90.0000001, 0}));
    EXPECT_FALSE(IsOnEarth({0, NAN}));
    EXPECT_TRUE(IsOnEarth({-90, -180}));
}

TEST(Coordinates, ThePlacesKeepThemRowByRow) {
    std::vector<PlaceRow> rows{{"N", "A", "B", "a"}, {"N", "A", "B", "b"}, {"N", "A", "B", "c"}};
    EXPECT_FALSE(Places(rows).HasCoordinates());
    rows[1].where = Coordinates{45.4642035, -9.19};
    const Places places(rows);
    ASSERT_TRUE(places.HasCoordinates());
    EXPECT_EQ(places.Where(0), std::nullopt) << "a row before the first with coordinates";
    ASSERT_TRUE(places.Where(1));
    EXPECT_NEAR(places.Where(1)->latitude, 45.4642035, 1e-9);
    EXPECT_NEAR(places.Where(1)->longitude, -9.19, 1e-9);
    EXPECT_EQ(places.Where(2), std::nullopt);
    EXPECT_THROW(places.Where(3), std::out_of_range);
}

// The thread that builds the model as a large file is read keeps them too, across its batches.
TEST(Coordinates, TheBuildingThreadKeepsThem) {
    PlacesBuilderThread builder;
    for (int row = 0; row < 10'000; ++row) {
        PlaceValues values{"N", "A", "B", "c"};
        if (row % 3 == 1) values.where = Coordinates{row / 1000.0, -row / 100.0};
        builder.Add(values);
    }
    const Places places = std::move(builder).Build();
    for (const int row : {0, 1, 2, 4096, 9997, 9999}) {
        SCOPED_TRACE(row);
        ASSERT_EQ(places.Where(row).has_value(), row % 3 == 1);
        if (row % 3 == 1) {
            EXPECT_NEAR(places.Where(row)->longitude, -row / 100.0, 1e-7);
        }
    }
}

}  // namespace
}  // namespace norvanta::data
