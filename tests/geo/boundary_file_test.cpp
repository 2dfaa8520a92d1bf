// Boundary files read as maps: the same regions as GeoJSON and as a Shapefile (tests/geo/maps, made for these tests),
// damaged ones of each, the bounds on what a file can make the program hold, and the projections.
#include "platform/geo/boundary_file.h"
#include "platform/geo/boundary_error.h"
#include "platform/geo/geojson.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

namespace norvanta::geo {
namespace {

using ::testing::HasSubstr;

// The folder of the test maps comes from the build as NORVANTA_GEO_MAPS, and every map file below
// is joined onto it.
const std::filesystem::path kMaps = NORVANTA_GEO_MAPS;

// The values of the property named key, feature by feature.
std::vector<std::string> ValuesOf(const BoundaryMap& map, const std::string& key) {
    // A feature's values sit at the same positions as Keys(), so the key's position picks the
    // column. An absent key gives an empty list, so a test expecting names fails instead of
    // indexing out of range.
    const auto found = std::find(map.Keys().begin(), map.Keys().end(), key);
    if (found == map.Keys().end()) return {};
    std::vector<std::string> values;
    for (const BoundaryMap::Feature& feature : map.Features())
        values.push_back(feature.values[static_cast<std::size_t>(found - map.Keys().begin())]);
    return values;
}

// The map's outlines are held in projected coordinates, so the place is first put through the
// map's own projection before the map is asked about it.
bool Covers(const BoundaryMap& map, std::size_t feature, double latitude, double longitude) {
    return map.Covers(feature, map.Projected().Forward({latitude, longitude}));
}

// The file to read, the property key that holds region names in that file, and the name the fourth
// region is expected to have there.
struct SameRegions {
    const char* file;
    const char* nameKey;
    const char* lastName;
};

class BoundaryFileTest : public ::testing::TestWithParam<SameRegions> {};

// Both files hold the same four regions: a square, a square with a lake (a hole), two islands, and a fourth; the
// GeoJSON's point feature outlines nothing and is left out.
TEST_P(BoundaryFileTest, ReadsPolygonsWithTheirTexts) {
    const BoundaryMap map = ReadBoundaryFile(kMaps / GetParam().file);
    ASSERT_EQ(map.Features().size(), 4u);
    EXPECT_THAT(ValuesOf(map, GetParam().nameKey),
                ::testing::ElementsAre("Alpina", "Lacustre", "Marina", GetParam().lastName));
    EXPECT_EQ(map.Projected().What(), Projection::Kind::Equirectangular);

    // Longitude 11 at latitude 45.5 is inside the first square, and longitude 13 is past its edge.
    EXPECT_TRUE(Covers(map, 0, 45.5, 11));
    EXPECT_FALSE(Covers(map, 0, 45.5, 13));
    EXPECT_TRUE(Covers(map, 1, 45.1, 13));
    EXPECT_FALSE(Covers(map, 1, 45.5, 13)) << "the lake is a hole";
    EXPECT_TRUE(Covers(map, 2, 42.5, 10.5));
    EXPECT_TRUE(Covers(map, 2, 42.5, 12.5));
    EXPECT_FALSE(Covers(map, 2, 42.5, 11.5)) << "the sea between the islands";
    // The two islands together span 3 degrees of longitude and 1 of latitude. Only x is scaled, so
    // the width is 3 × cos 44° ≈ 2.158 and the height stays 1.
    const Box islands = map.Features()[2].bounds;
    EXPECT_NEAR(islands.Height(), 1, 1e-9);
    EXPECT_NEAR(islands.Width(), 3 * std::cos(44 * M_PI / 180), 1e-9) << "scaled at the middle latitude, 44";
}

INSTANTIATE_TEST_SUITE_P(GeoJsonAndShapefile, BoundaryFileTest,
                         ::testing::Values(SameRegions{"regions.geojson", "nome", "Atlantide"},
                                           // Its last name is kept in Latin-1, as older files have them.
                                           SameRegions{"regions.shp", "DEN_REG", "Atlantid\xC3\xA9"}),
                         [](const auto& info) {
                             // Names each instance by what follows the first dot, so the two
                             // instances are "geojson" and "shp". A name without a dot gives npos
                             // + 1 = 0 and is kept whole.
                             return std::string(info.param.file).substr(std::string(info.param.file).find('.') + 1);
                         });

TEST(BoundaryFile, KeepsOnlyTextProperties) {
    const BoundaryMap map = ReadBoundaryFile(kMaps / "regions.geojson");
    // Keys come out in this order, and the fourth region's NAME is empty, so each feature still
    // has one value per key.
    EXPECT_THAT(map.Keys(), ::testing::ElementsAre("NAME", "nome", "sigla"));
    EXPECT_THAT(ValuesOf(map, "NAME"), ::testing::ElementsAre("Nord", "Lake", "Sea", ""));
}

// Gives the BoundaryError's message, or "(read)" when nothing was thrown, so HasSubstr fails and
// shows that the file was accepted. Any other exception leaves this function.
std::string RefusalOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const BoundaryError& refused) {
        return refused.what();
    }
    return "(read)";
}

// Nested(3) gives {"type": "FeatureCollection", "features": [[[]]]}. At a depth of 100 the file
// must be refused as invalid GeoJSON.
std::string Nested(int depth) {
    return R"({"type": "FeatureCollection", "features": )" + std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']') + "}";
}

TEST(BoundaryFile, RefusesDamagedAndHostileFiles) {
    struct Case {
        const char* name;
        std::function<void()> read;
        const char* says;
    };
    const std::vector<Case> cases{
        {"cut GeoJSON", [] { ReadBoundaryFile(kMaps / "broken.geojson"); }, "non è un GeoJSON valido"},
        {"cut Shapefile", [] { ReadBoundaryFile(kMaps / "broken.shp"); }, "danneggiata"},
        {"nested too deep", [] { ReadGeoJson(Nested(100)); }, "non è un GeoJSON valido"},
        {"no collection", [] { ReadGeoJson(R"({"type": "Polygon", "coordinates": []})"); }, "FeatureCollection"},
        {"a text for a number",
         [] {
             // A text where a coordinate should be a number.
             ReadGeoJson(R"({"type": "Feature", "properties": {},
                 "geometry": {"type": "Polygon", "coordinates": [[["a", 1], [2, 2], [3, 1]]]}})");
         },
         "non è un GeoJSON valido"},
        {"no polygon", [] { ReadGeoJson(R"({"type": "FeatureCollection", "features": []})"); }, "nessun poligono"},
        {"missing", [] { ReadBoundaryFile(kMaps / "missing.geojson"); }, "non si può leggere"},
        {"no boundary file", [] { ReadBoundaryFile(kMaps / "regions.prj"); }, "non è un file di confini"},
    };
    // The case name is streamed into the failure, so a failing message names its case.
    for (const Case& wrong : cases) EXPECT_THAT(RefusalOf(wrong.read), HasSubstr(wrong.says)) << wrong.name;
}

TEST(BoundaryFile, RefusesAShapefileWithoutItsRecords) {
    // Only the .shp and .shx are copied, under the name "alone", so there is no alone.dbf and the
    // refusal must name that file.
    const support::TempFolder folder;
    for (const char* extension : {".shp", ".shx"})
        std::filesystem::copy_file(kMaps / (std::string("regions") + extension),
                                   folder.Path() / (std::string("alone") + extension));
    EXPECT_THAT(RefusalOf([&] { ReadBoundaryFile(folder.Path() / "alone.shp"); }), HasSubstr(".dbf"));
}

// Coordinates far past ±180 and ±90 cannot be degrees, so the map is drawn as a plane and its
// bounds keep the raw units. The top is the largest y, 4100000.
TEST(BoundaryFile, DrawsCoordinatesBeyondDegreesAsTheyAre) {
    const BoundaryMap map = ReadGeoJson(R"({"type": "Feature", "properties": {"n": "Metri"},
        "geometry": {"type": "Polygon", "coordinates": [[[500000, 4000000], [600000, 4000000], [600000, 4100000]]]}})");
    EXPECT_EQ(map.Projected().What(), Projection::Kind::Planar);
    EXPECT_EQ(map.Bounds().left, 500000);
    EXPECT_EQ(map.Bounds().top, 4100000);
}

TEST(Projection, FitsTheExtent) {
    // Box takes left, bottom, right, top, as the bounds test above shows with top holding the
    // larger y.
    const Box country{6, 36, 19, 47};
    EXPECT_EQ(Projection::Fitting(country).What(), Projection::Kind::Equirectangular);
    const Box world{-180, -60, 180, 84};
    EXPECT_EQ(Projection::Fitting(world).What(), Projection::Kind::EqualEarth);
}

TEST(Projection, InverseUndoesForward) {
    const Box world{-180, -90, 180, 90};
    const Box country{6, 36, 19, 47};
    // A default-constructed Projection is checked as well. The places include one half a degree
    // from the south pole at longitude −179.
    for (const Projection& projection : {Projection::Fitting(world), Projection::Fitting(country), Projection()}) {
        for (const LatLon place :
             {LatLon{0, 0}, LatLon{41.9, 12.5}, LatLon{-33.9, 151.2}, LatLon{78.2, 15.6}, LatLon{-89.5, -179}}) {
            const LatLon back = projection.Inverse(projection.Forward(place));
            EXPECT_NEAR(back.latitude, place.latitude, 1e-9);
            EXPECT_NEAR(back.longitude, place.longitude, 1e-9);
        }
    }
}

// Equal Earth is equal-area: a degree square at the equator and one at 60 degrees north differ by the cosine, as on
// the globe.
TEST(Projection, EqualEarthKeepsAreas) {
    const Box world{-180, -90, 180, 90};
    const Projection projection = Projection::Fitting(world);
    const auto area = [&](double latitude) {
        const Point corner = projection.Forward({latitude, 10});
        const Point east = projection.Forward({latitude, 10.001});
        const Point north = projection.Forward({latitude + 0.001, 10});
        // The cross product of the east and north steps gives the area of the projected 0.001°
        // cell, whatever the cell's slant.
        return std::abs((east.x - corner.x) * (north.y - corner.y) - (east.y - corner.y) * (north.x - corner.x));
    };
    // The cell at 60° north should have cos 60° = 0.5 of the equator cell's area.
    EXPECT_NEAR(area(60) / area(0), 0.5, 1e-3);
}

// A vertex's detail is how far the outline moves without it: none for one on a straight edge, the bump's height for
// a bump; the ring's two anchors are always drawn.
TEST(BoundaryMap, GivesEachVertexItsDetail) {
    BoundaryMapBuilder builder;
    builder.AddFeature({});
    const std::vector<Point> ring{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {5, 10.25}, {0, 10}};
    builder.AddRing(ring);
    // Build is called on an rvalue, so the builder is used up and not touched after it.
    const BoundaryMap map = std::move(builder).Build(BoundaryMapBuilder::Coordinates::Planar);
    const std::span<const float> detail = map.Detail(0);
    ASSERT_EQ(detail.size(), 6u);
    // Vertex 0 is an anchor, and its detail is infinite.
    EXPECT_TRUE(std::isinf(detail[0]));
    // The point (5, 0) lies on the line from (0, 0) to (10, 0), so dropping it moves nothing.
    EXPECT_FLOAT_EQ(detail[1], 0);
    // The point (5, 10.25) is 0.25 above the line from (10, 10) to (0, 10).
    EXPECT_FLOAT_EQ(detail[4], 0.25f);
    // Indices 0, 2, 3 and 5 are the corners. Each moves the outline by at least 1 when dropped.
    EXPECT_EQ(std::count_if(detail.begin(), detail.end(), [](float d) { return d >= 1; }), 4) << "the square's corners";
}

TEST(BoundaryMap, DropsTheClosingVertexAndRingsOfTooFewVertices) {
    BoundaryMapBuilder builder;
    builder.AddFeature({{"n", "a"}, {"n", "b"}});
    const std::vector<Point> closed{{0, 0}, {1, 0}, {1, 1}, {0, 0}};
    const std::vector<Point> line{{0, 0}, {1, 1}, {0, 0}};
    builder.AddRing(closed);
    builder.AddRing(line);
    const BoundaryMap map = std::move(builder).Build(BoundaryMapBuilder::Coordinates::Planar);
    // The closed ring's repeated first point is dropped, leaving 3 vertices. The second ring is
    // left with 2 vertices, which is too few, and is dropped whole.
    EXPECT_EQ(map.VertexCount(), 3u);
    EXPECT_EQ(map.Features()[0].endRing - map.Features()[0].firstRing, 1u);
    EXPECT_EQ(map.Features()[0].values, std::vector<std::string>{"a"}) << "a name given twice keeps its first";
}

}  // namespace
}  // namespace norvanta::geo
