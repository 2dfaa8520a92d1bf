// Which elements of a drawing are shapes, by which names, and where each lies in the picture: the rules of
// qt_map_drawing.h, on small drawings of 100 x 100 units rendered into 200 x 200 pixels.
#include "platform/qt/qt_map_drawing.h"
#include "support/temp_folder.h"
#include "tests/qt/qt_test_support.h"
#include "tools/mkdb/map_shapes.h"

#include <QBuffer>
#include <QFile>

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <fstream>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Shape {
    std::vector<std::string> names;
    QRect bounds;  // of its area, in the picture's pixels, rounded outwards
    bool operator==(const Shape&) const = default;
};

void PrintTo(const Shape& shape, std::ostream* out) {
    *out << testing::PrintToString(shape.names) << " at " << shape.bounds.x() << "," << shape.bounds.y() << " "
         << shape.bounds.width() << "x" << shape.bounds.height();
}

// A drawing of 100 x 100 units.
std::string Svg(const std::string& body, const std::string& root = "") {
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
           "width='100' height='100'" +
           root + ">" + body + "</svg>";
}

// The drawing read for 200 x 200 pixels; folder is the drawing's.
norvanta::qt::MapDrawing Read(const std::string& body, const std::string& root = "", const QString& folder = {}) {
    norvanta::test::EnsureApplication();
    std::optional<norvanta::qt::MapDrawing> drawing =
        norvanta::qt::ReadMapDrawing(QByteArray::fromStdString(Svg(body, root)), QSize(200, 200), folder);
    if (!drawing) throw std::runtime_error("not read as a drawing");
    return std::move(*drawing);
}

// The shapes' names norvanta-mkdb --check-map reads from the same drawing's file.
std::vector<std::vector<std::string>> MkdbNamesOf(const std::string& body) {
    const norvanta::support::TempFolder folder;
    std::ofstream(folder / "mappa.svg") << Svg(body);
    return norvanta::mkdb::MapShapesOf((folder / "mappa.svg").string()).shapes;
}

std::vector<Shape> ShapesOf(const std::string& body, const std::string& root = "") {
    const norvanta::qt::MapDrawing drawing = Read(body, root);
    EXPECT_EQ(drawing.image.size(), QSize(200, 200));
    const std::vector<QPainterPath>& areas = drawing.areas.get();
    EXPECT_EQ(areas.size(), drawing.shapeNames.size());
    std::vector<Shape> shapes;
    for (std::size_t i = 0; i < areas.size(); ++i)
        shapes.push_back({drawing.shapeNames[i], areas[i].boundingRect().toAlignedRect()});
    return shapes;
}

TEST(MapDrawing, NamesItsShapesByDataNameTitleAndId) {
    const char* square = " x='10' y='20' width='30' height='40'";
    const QRect where(20, 40, 60, 80);
    struct Case {
        const char* name;
        std::string body;
        std::vector<Shape> shapes;
    };
    const Case cases[] = {
        {"an id, each underscore a space",
         std::string("<rect id='Val_d_Orsa'") + square + "/>",
         {{{"Val d Orsa"}, where}}},
        {"a data-name", std::string("<rect data-name='Umbria'") + square + "/>", {{{"Umbria"}, where}}},
        {"a title, trimmed",
         std::string("<rect") + square + "><title>\n  Umbria\n</title></rect>",
         {{{"Umbria"}, where}}},
        {"all three, data-name first",
         std::string("<rect id='rect_12' data-name='Umbria'") + square + "><title>Umbria Alta</title></rect>",
         {{{"Umbria", "Umbria Alta", "rect 12"}, where}}},
        {"a group stands for all it holds, each part a shape of its own too",
         "<g data-name='Nord'><rect x='0' y='0' width='10' height='10'/>"
         "<rect data-name='Alpina' x='20' y='20' width='10' height='10'/></g>",
         {{{"Nord"}, {0, 0, 60, 60}}, {{"Alpina"}, {40, 40, 20, 20}}}},
        {"transforms of the element and of its groups",
         "<g transform='translate(50 0)'><g transform='scale(0.5)'>"
         "<rect data-name='Lago' x='10' y='20' width='30' height='40' transform='translate(10 0)'/></g></g>",
         {{{"Lago"}, {120, 20, 30, 40}}}},
        {"a use of a shape drawn elsewhere",
         "<defs><path id='cell' d='M0 0H10V10H0Z'/></defs><use href='#cell' x='40' y='40' data-name='Riva'/>",
         {{{"cell"}, {0, 0, 20, 20}}, {{"Riva"}, {80, 80, 20, 20}}}},
        {"unnamed elements, and named ones that draw no shape",
         "<title>Norvanta</title><rect x='0' y='0' width='10' height='10'/>"
         "<linearGradient id='Ombra'/><g><title>Vuoto</title></g>",
         {}},
        {"no named element at all: a plain picture", "<rect x='0' y='0' width='100' height='100' fill='teal'/>", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShapesOf(c.body), c.shapes);
        std::vector<std::vector<std::string>> names;
        for (const Shape& shape : c.shapes) names.push_back(shape.names);
        EXPECT_EQ(MkdbNamesOf(c.body), names) << "norvanta-mkdb names the shapes the window names";
    }
}

TEST(MapDrawing, NorvantaMkdbNamesTheDemoMapsShapesAsTheWindowDoes) {
    norvanta::test::EnsureApplication();
    QFile file(QStringLiteral(NORVANTA_SAMPLE_MAP));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::optional<norvanta::qt::MapDrawing> window =
        norvanta::qt::ReadMapDrawing(file.readAll(), QSize(500, 454));
    ASSERT_TRUE(window);
    EXPECT_THAT(window->shapeNames, testing::Not(IsEmpty()));
    EXPECT_EQ(norvanta::mkdb::MapShapesOf(NORVANTA_SAMPLE_MAP).shapes, window->shapeNames);
}

TEST(MapDrawing, PlacesShapesWhereTheViewBoxPutsThemInThePicture) {
    // A view box of 50 x 50 from (50, 0), shown in 200 x 200 pixels: each unit is 4 pixels.
    EXPECT_THAT(ShapesOf("<rect data-name='Est' x='60' y='10' width='10' height='5'/>", " viewBox='50 0 50 50'"),
                ElementsAre(Shape{{"Est"}, {40, 40, 40, 20}}));
}

TEST(MapDrawing, ReadsNothingButSvg) {
    norvanta::test::EnsureApplication();
    for (const char* bytes : {"", "not a drawing", "<html><svg/></html>", "\x89PNG\r\n\x1a\n"}) {
        SCOPED_TRACE(bytes);
        EXPECT_FALSE(norvanta::qt::ReadMapDrawing(QByteArray(bytes), QSize(200, 200)));
    }
    EXPECT_THROW(norvanta::qt::ReadMapDrawing("<svg xmlns='http://www.w3.org/2000/svg'><rect", QSize(200, 200)),
                 norvanta::qt::MapDrawingError);
}

// A shape of many separate parts (a zone of scattered islands) covers each part and nothing between them.
TEST(MapDrawing, AShapeOfManyPartsCoversEachOfThem) {
    std::string islands = "<g data-name='Isole'>";
    for (int i = 0; i < 400; ++i)
        islands += "<rect x='" + std::to_string(i % 20 * 5) + "' y='" + std::to_string(i / 20 * 5) +
                   "' width='2' height='2'/>";
    const norvanta::qt::MapDrawing drawing = Read(islands + "</g>");
    const QPainterPath& area = drawing.areas.get().at(0);
    for (int i = 0; i < 400; ++i) {
        const QPointF island(i % 20 * 10 + 2, i / 20 * 10 + 2), between(i % 20 * 10 + 7, i / 20 * 10 + 7);
        EXPECT_TRUE(area.contains(island)) << i;
        EXPECT_FALSE(area.contains(between)) << i;
    }
}

std::string PngBytes(QColor colour) {
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes.toStdString();
}

// A picture a drawing shows comes from a data: URL, or from an ordinary file in the drawing's own folder, which is
// read without waiting: nothing else is opened (another folder, a link, a FIFO, a device, a URL), and no picture that
// is itself a drawing is shown. Each drawing shows its picture over all of it, or nothing.
TEST(MapDrawing, ShowsPicturesOnlyFromDataOrOrdinaryFilesOfItsFolder) {
    const norvanta::support::TempFolder outer;
    const std::filesystem::path folder = outer / "mappa";
    std::filesystem::create_directories(folder / "altro");
    const std::string red = PngBytes(Qt::red);
    for (const std::filesystem::path& file :
         {folder / "sfondo.png", folder / "altro" / "sfondo.png", outer / "fuori.png"})
        std::ofstream(file, std::ios::binary) << red;
    std::filesystem::create_symlink(folder / "sfondo.png", folder / "legame.png");
    ASSERT_EQ(mkfifo((folder / "coda.png").c_str(), 0600), 0);
    const std::string drawing = "<svg xmlns='http://www.w3.org/2000/svg'><rect width='1' height='1'/></svg>";
    const auto data = [](const std::string& type, const std::string& bytes) {
        return "data:" + type + ";base64," + QByteArray::fromStdString(bytes).toBase64().toStdString();
    };
    const QString here = QString::fromStdString(folder.string());
    struct Case {
        const char* name;
        std::string reference;
        bool shown;
        QString folder;
    };
    const Case cases[] = {
        {"a file of its folder", "sfondo.png", true, here},
        {"the same, by its absolute path", (folder / "sfondo.png").string(), true, here},
        {"the same, as a file: URL", "file://" + (folder / "sfondo.png").string(), true, here},
        {"a PNG in a data: URL", data("image/png", red), true, here},
        {"a file of its folder, where the drawing has none", "sfondo.png", false, {}},
        {"a file of a folder within", "altro/sfondo.png", false, here},
        {"a file of the folder above", "../fuori.png", false, here},
        {"a link to a file of its folder", "legame.png", false, here},
        {"a FIFO", "coda.png", false, here},
        {"standard input", "/dev/stdin", false, here},
        {"a web address", "http://example.org/sfondo.png", false, here},
        {"a drawing in a data: URL", data("image/svg+xml", drawing), false, here},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const norvanta::qt::MapDrawing read =
            Read("<image width='100' height='100' xlink:href='" + c.reference + "'/>", "", c.folder);
        EXPECT_EQ(read.image.pixelColor(100, 100), c.shown ? QColor(Qt::red) : QColor(Qt::transparent));
    }
}

// <use> draws an element again; a few of them in a chain, each drawing the one before twice, ask for 2^29 elements,
// which the renderer would never finish: such a drawing is refused at once, one that repeats less is read.
TEST(MapDrawing, RefusesADrawingThatRepeatsItsElementsPastTheBound) {
    const auto chain = [](int links) {
        std::string body = "<defs><rect id='u0' width='1' height='1'/>";
        for (int i = 1; i <= links; ++i)
            body += "<g id='u" + std::to_string(i) + "'><use xlink:href='#u" + std::to_string(i - 1) +
                    "'/><use xlink:href='#u" + std::to_string(i - 1) + "'/></g>";
        return body + "</defs><use xlink:href='#u" + std::to_string(links) + "' data-name='Nord'/>";
    };
    EXPECT_THAT(Read(chain(10)).shapeNames.back(), ElementsAre("Nord"));
    try {
        Read(chain(29));
        ADD_FAILURE() << "read";
    } catch (const norvanta::qt::MapDrawingError& refused) {
        EXPECT_STREQ(refused.what(), "il disegno ripete i suoi elementi con <use> più di 1000000 volte");
    }
    // A <use> of an element that holds it draws nothing, as the renderer refuses it.
    EXPECT_THAT(
        Read("<g id='loop' data-name='Nord'><rect width='5' height='5'/><use xlink:href='#loop'/></g>").shapeNames,
        ElementsAre(ElementsAre("Nord", "loop")));
}

}  // namespace
