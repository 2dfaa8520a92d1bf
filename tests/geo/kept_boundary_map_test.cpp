// A boundary file's map kept from one start-up to the next: the next read gives the kept map, found again only for
// the same bytes of the file and of a Shapefile's companions; a kept map that is damaged is passed over and kept
// anew.
#include "platform/geo/kept_boundary_map.h"
#include "platform/geo/boundary_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace norvanta::geo {
namespace {

namespace fs = std::filesystem;

const fs::path kMaps = NORVANTA_GEO_MAPS;

// One triangle, a map other than the regions'.
constexpr char kTriangle[] = R"({"type": "FeatureCollection", "features": [{"type": "Feature",
  "properties": {"name": "Isola"}, "geometry": {"type": "Polygon", "coordinates": [[[0, 0], [1, 0], [0, 1]]]}}]})";

class KeptBoundaryMapTest : public ::testing::Test {
protected:
    // The regions' files, copied where the test may change them.
    KeptBoundaryMapTest() {
        for (const char* extension : {".geojson", ".shp", ".shx", ".dbf", ".prj"})
            fs::copy_file(kMaps / ("regions" + std::string(extension)), folder / ("regions" + std::string(extension)));
        std::ofstream(folder / "triangle.geojson") << kTriangle;
    }
    KeptBoundaryMap Kept(const char* file) const { return KeptBoundaryMap(cache.Path(), folder / file); }
    // The only file the cache folder holds.
    fs::path KeptFile() const { return fs::directory_iterator(cache.Path())->path(); }

    support::TempFolder folder, cache;
};

TEST_F(KeptBoundaryMapTest, TheFirstReadKeepsTheMapAndTheNextGivesTheKeptOne) {
    for (const char* file : {"regions.geojson", "regions.shp"}) {
        SCOPED_TRACE(file);
        const BoundaryMap read = ReadBoundaryFile(folder / file);
        EXPECT_FALSE(Kept(file).Find());
        EXPECT_EQ(ReadBoundaryFileKept(cache.Path(), folder / file), read);
        const std::optional<BoundaryMap> kept = Kept(file).Find();
        ASSERT_TRUE(kept);
        EXPECT_EQ(*kept, read);
        EXPECT_EQ(kept->Projected().What(), Projection::Kind::Equirectangular);

        // The next read takes the kept map and leaves the file alone: another map kept in its place is what it gives.
        const BoundaryMap other = ReadBoundaryFile(folder / "triangle.geojson");
        Kept(file).Keep(other);
        EXPECT_EQ(ReadBoundaryFileKept(cache.Path(), folder / file), other);
    }
    // Without a cache folder the file is read each time.
    EXPECT_EQ(ReadBoundaryFileKept({}, folder / "regions.geojson"), ReadBoundaryFile(folder / "regions.geojson"));
}

// The bytes a map is made from: any of them changed, the kept map is no longer found.
TEST_F(KeptBoundaryMapTest, IsFoundOnlyForTheSameBytesOfTheFileAndItsCompanions) {
    const struct {
        const char* file;
        const char* changed;
    } cases[] = {{"regions.geojson", "regions.geojson"},
                 {"regions.shp", "regions.shp"},
                 {"regions.shp", "regions.shx"},
                 {"regions.shp", "regions.dbf"},
                 {"regions.shp", "regions.prj"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.changed);
        const BoundaryMap read = ReadBoundaryFileKept(cache.Path(), folder / each.file);
        ASSERT_TRUE(Kept(each.file).Find());
        std::ofstream(folder / each.changed, std::ios::app) << ' ';
        EXPECT_FALSE(Kept(each.file).Find());
    }
    // A Shapefile's .prj that goes changes its map too (its coordinates would be taken otherwise).
    ReadBoundaryFileKept(cache.Path(), folder / "regions.shp");
    ASSERT_TRUE(Kept("regions.shp").Find());
    fs::remove(folder / "regions.prj");
    EXPECT_FALSE(Kept("regions.shp").Find());
}

TEST_F(KeptBoundaryMapTest, AKeptMapNotWholeOrDamagedIsPassedOverAndKeptAnew) {
    const BoundaryMap read = ReadBoundaryFileKept(cache.Path(), folder / "regions.geojson");
    const fs::path file = KeptFile();
    std::string whole;
    {
        std::ifstream in(file, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string flipped = whole;
    flipped[flipped.size() * 3 / 4] ^= 0x10;
    const struct {
        const char* what;
        std::string bytes;
    } damages[] = {{"cut short", whole.substr(0, whole.size() - 1)},
                   {"a byte more", whole + 'x'},
                   {"a byte of the map changed", flipped},
                   {"another file's bytes", std::string(whole.size(), 'x')}};
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.what);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damage.bytes;
        EXPECT_FALSE(Kept("regions.geojson").Find());
        EXPECT_EQ(ReadBoundaryFileKept(cache.Path(), folder / "regions.geojson"), read);
        const std::optional<BoundaryMap> kept = Kept("regions.geojson").Find();
        ASSERT_TRUE(kept) << "kept anew";
        EXPECT_EQ(*kept, read);
    }
}

}  // namespace
}  // namespace norvanta::geo
