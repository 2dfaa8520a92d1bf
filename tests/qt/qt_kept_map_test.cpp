// The map's picture kept from one start-up to the next: found again only for the same drawing, area and file, and
// only whole; shown first by the next start-up, and replaced once the window has been painted when the drawing now
// renders otherwise.
#include "platform/qt/qt_kept_map.h"
#include "platform/geo/boundary_file.h"
#include "platform/geo/kept_boundary_map.h"
#include "platform/qt/qt_map.h"
#include "platform/qt/qt_pictures.h"
#include "support/temp_folder.h"
#include "tests/data/places_fixture.h"
#include "tests/qt/qt_test_support.h"
#include "ui/main_window.h"

#include <QFile>

#include <chrono>
#include <fstream>
#include <future>
#include <memory>

namespace {

using norvanta::qt::KeptMap;

constexpr char kDrawing[] =
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50'>"
    "<rect data-name='Nord' x='0' y='0' width='100' height='25' fill='#4a7'/>"
    "<text x='50' y='45' font-size='10' text-anchor='middle'>Sud</text></svg>";
const QSize kArea(300, 300);

QImage Filled(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

QString Path(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

class KeptMapTest : public ::testing::Test {
protected:
    // The drawings are there: what is kept for a file that is gone goes.
    KeptMapTest() {
        norvanta::test::EnsureApplication();
        for (const char* drawing : {"Norvanta.svg", "Altro.svg"}) std::ofstream(folder / drawing) << kDrawing;
    }
    KeptMap Kept(const QByteArray& drawing = kDrawing, QSize area = kArea, const char* file = "Norvanta.svg") {
        return KeptMap(cache.Path(), Path(folder / file), drawing, area);
    }
    // The only file the cache folder holds.
    std::filesystem::path KeptFile() const { return std::filesystem::directory_iterator(cache.Path())->path(); }

    norvanta::support::TempFolder folder, cache;
    const QImage picture = Filled({300, 150}, QColor(200, 30, 30, 128));
};

TEST_F(KeptMapTest, FindsAPictureOnlyForTheSameDrawingAreaAndFile) {
    EXPECT_TRUE(Kept().Find().isNull());
    Kept().Keep(picture);
    EXPECT_EQ(Kept().Find(), picture);
    EXPECT_EQ(Kept().Find().format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_TRUE(Kept(QByteArray(kDrawing) + ' ').Find().isNull());
    EXPECT_TRUE(Kept(kDrawing, QSize(300, 400)).Find().isNull());
    EXPECT_TRUE(Kept(kDrawing, kArea, "Altro.svg").Find().isNull());

    // Kept again for other bytes of the same file, the picture replaces the one kept before.
    Kept(QByteArray(kDrawing) + ' ').Keep(Filled({300, 150}, Qt::blue));
    EXPECT_TRUE(Kept().Find().isNull());
    EXPECT_EQ(Kept(QByteArray(kDrawing) + ' ').Find(), Filled({300, 150}, Qt::blue));
}

TEST_F(KeptMapTest, FindsNothingInAFileNotWholeOrNotItsOwn) {
    Kept().Keep(picture);
    const std::filesystem::path file = KeptFile();
    const auto size = std::filesystem::file_size(file);
    std::filesystem::resize_file(file, size - 1);
    EXPECT_TRUE(Kept().Find().isNull());
    std::filesystem::resize_file(file, size + 3);
    EXPECT_TRUE(Kept().Find().isNull());
    std::ofstream(file, std::ios::binary) << std::string(size, 'x');
    EXPECT_TRUE(Kept().Find().isNull());
    // Nor a picture larger than the area, whatever the file says.
    Kept(kDrawing, QSize(300, 100)).Keep(picture);
    EXPECT_TRUE(Kept(kDrawing, QSize(300, 100)).Find().isNull());
}

TEST_F(KeptMapTest, AFolderThatCannotBeWrittenOrNoFolderKeepsNothingQuietly) {
    std::ofstream(folder / "file") << "x";
    const KeptMap underAFile(folder / "file" / "cache", Path(folder / "Norvanta.svg"), kDrawing, kArea);
    underAFile.Keep(picture);
    EXPECT_TRUE(underAFile.Find().isNull());
    const KeptMap nowhere({}, Path(folder / "Norvanta.svg"), kDrawing, kArea);
    nowhere.Keep(picture);
    EXPECT_TRUE(nowhere.Find().isNull());
}

// The pictures of a drawing read from its file, with the person's cache folder in cache.
class KeptDrawingTest : public KeptMapTest {
protected:
    KeptDrawingTest() : mWas(qgetenv("XDG_CACHE_HOME")) { qputenv("XDG_CACHE_HOME", Path(cache.Path()).toLocal8Bit()); }
    ~KeptDrawingTest() override { qputenv("XDG_CACHE_HOME", mWas); }
    norvanta::qt::MapPicture Read() {
        return norvanta::qt::ReadPictures(kArea, (folder / "Norvanta.mdb").string()).map;
    }
    KeptMap Persons() {
        return KeptMap(norvanta::files::PersonsCacheFolder(), Path(folder / "Norvanta.svg"), kDrawing, kArea);
    }

private:
    const QByteArray mWas;
};

TEST_F(KeptDrawingTest, TheRenderIsKeptShownByTheNextStartAndReplacesAPictureThatNoLongerMatches) {
    const norvanta::qt::MapPicture first = Read();
    const QImage render = first.image;
    ASSERT_EQ(render.size(), QSize(300, 150));
    EXPECT_TRUE(Persons().Find().isNull());  // kept once the window has been painted
    EXPECT_FALSE(first.redrawn.get());
    EXPECT_EQ(Persons().Find(), render);

    const norvanta::qt::MapPicture second = Read();
    EXPECT_EQ(second.image, render);
    EXPECT_FALSE(second.redrawn.get());
    EXPECT_EQ(second.shapeNames, first.shapeNames);

    // What is kept no longer matches the drawing (its fonts changed, say): it is shown, then replaced and kept anew.
    Persons().Keep(picture);
    const norvanta::qt::MapPicture stale = Read();
    EXPECT_EQ(stale.image, picture);
    ASSERT_TRUE(stale.redrawn.get());
    EXPECT_EQ(*stale.redrawn.get(), render);
    EXPECT_EQ(Persons().Find(), render);
    EXPECT_EQ(Read().image, render);
}

// A boundary file's map is made once: the next start-up shows the map kept for the file's bytes.
TEST_F(KeptDrawingTest, ABoundaryFilesMapIsKeptAndShownByTheNextStart) {
    const auto triangle = [](const char* name) {
        return std::string(R"({"type": "Feature", "properties": {"name": ")") + name +
               R"("}, "geometry": {"type": "Polygon", "coordinates": [[[10, 40], [11, 40], [10, 41]]]}})";
    };
    std::ofstream(folder / "Confini.geojson") << triangle("Nord");
    std::ofstream(folder / "Altro.geojson") << triangle("Sud");
    const auto read = [this] {
        return norvanta::qt::ReadPictures(kArea, (folder / "Confini.mdb").string()).map.boundaries;
    };
    const auto first = read();
    ASSERT_TRUE(first);
    const norvanta::geo::KeptBoundaryMap kept(norvanta::files::PersonsCacheFolder(), folder / "Confini.geojson");
    ASSERT_TRUE(kept.Find());
    EXPECT_EQ(*kept.Find(), *first);

    const norvanta::geo::BoundaryMap other = norvanta::geo::ReadBoundaryFile(folder / "Altro.geojson");
    kept.Keep(other);
    EXPECT_EQ(*read(), other);
}

// Once the window has been painted, the map shows the redrawn picture in place of the one it showed first.
TEST(KeptMapWindow, TheRedrawnPictureReplacesTheShownOneAfterTheFirstFrame) {
    norvanta::test::EnsureApplication();
    norvanta::qt::Pictures pictures =
        norvanta::qt::ReadPicturesDrawing(norvanta::qt::MapArea(), kDrawing, QStringLiteral("Norvanta.svg"));
    const QImage redrawn = Filled(pictures.map.image.size(), Qt::red);
    std::promise<std::optional<QImage>> redrawing;
    redrawing.set_value(redrawn);
    pictures.map.redrawn = redrawing.get_future().share();
    std::promise<norvanta::qt::Pictures> handed;
    handed.set_value(std::move(pictures));

    norvanta::qt::QtToolkit toolkit;
    toolkit.UsePictures(handed.get_future());
    const auto places = std::make_shared<const norvanta::data::Places>(
        norvanta::test::MakePlaces({{"Nord", "Alpina", "Bora", "Ardo"}}));
    norvanta::ui::MainWindow window(toolkit, places);
    window.Open();
    norvanta::qt::QtMap& map = toolkit.Map();
    // An opaque pixmap may be kept without its alpha channel.
    const auto shown = [&map, &redrawn] { return map.pixmap().toImage().convertedTo(redrawn.format()); };
    EXPECT_NE(shown(), redrawn);
    map.grab();  // its first frame
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (shown() != redrawn && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(shown(), redrawn);
    EXPECT_EQ(map.pixmap().devicePixelRatio(), map.devicePixelRatioF());
}

}  // namespace
