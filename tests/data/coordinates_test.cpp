// Coordinates as sources write them and as the place model keeps them.
#include "data/coordinates.h"
#include "data/places.h"
#include "data/places_builder_thread.h"
#include "tests/data/places_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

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

// Steps are rounded as std::lround rounds, a half away from zero: at the halves and either side of them, and across
// the earth's degrees.
TEST(Coordinates, RoundToTheNearestStepAsLroundDoes) {
    std::vector<double> degrees = {0, -0.0, 180, -180, 90, -90, 1e-300, -1e-300};
    for (const double half : {0.5, 1.5, 2.5, 1234567.5, 1799999999.5}) {
        for (const double sign : {1.0, -1.0}) {
            // The degrees nearest to the half, some of which give exactly the half once multiplied.
            double below = sign * half / 1e7;
            double above = below;
            for (int step = 0; step < 4; ++step) {
                degrees.push_back(below);
                degrees.push_back(above);
                below = std::nextafter(below, -INFINITY);
                above = std::nextafter(above, INFINITY);
            }
        }
    }
    std::mt19937 random(34);
    std::uniform_real_distribution<double> anywhere(-180, 180);
    for (int i = 0; i < 10000; ++i) degrees.push_back(anywhere(random));
    for (const double d : degrees) EXPECT_EQ(ToSteps(d), std::lround(d * 1e7)) << d;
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
