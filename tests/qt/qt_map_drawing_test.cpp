// Which elements of a drawing are shapes, by which names, and where each lies in the picture: the rules of
// qt_map_drawing.h, on small drawings of 100 x 100 units rendered into 200 x 200 pixels.
#include "platform/qt/qt_map_drawing.h"
#include "tests/qt/qt_test_support.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <gmock/gmock.h>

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

std::vector<Shape> ShapesOf(const std::string& body, const std::string& root = "") {
    norvanta::test::EnsureApplication();
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'" + root + ">" + body + "</svg>";
    const std::optional<norvanta::qt::MapDrawing> drawing =
        norvanta::qt::ReadMapDrawing(QByteArray::fromStdString(svg), QSize(200, 200));
    if (!drawing) throw std::runtime_error("not read as a drawing");
    EXPECT_EQ(drawing->image.size(), QSize(200, 200));
    const std::vector<QPainterPath>& areas = drawing->areas.get();
    EXPECT_EQ(areas.size(), drawing->shapeNames.size());
    std::vector<Shape> shapes;
    for (std::size_t i = 0; i < areas.size(); ++i)
        shapes.push_back({drawing->shapeNames[i], areas[i].boundingRect().toAlignedRect()});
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
    // With a view box the drawing may be drawn in two passes, which must name the same shapes.
    for (const char* root : {"", " viewBox='0 0 100 100'"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + root);
            EXPECT_EQ(ShapesOf(c.body, root), c.shapes);
        }
    }
}

TEST(MapDrawing, PlacesShapesWhereTheViewBoxPutsThemInThePicture) {
    // A view box of 50 x 50 from (50, 0), shown in 200 x 200 pixels: each unit is 4 pixels.
    EXPECT_THAT(ShapesOf("<rect data-name='Est' x='60' y='10' width='10' height='5'/>", " viewBox='50 0 50 50'"),
                ElementsAre(Shape{{"Est"}, {40, 40, 40, 20}}));
}

// A drawing whose text comes last is drawn in two passes (all but the text before the fonts are read, the text
// after); any other in one. Either way the picture is the one a single render of the whole drawing gives.
TEST(MapDrawing, DrawsThePictureOneRenderOfTheWholeDrawingGives) {
    norvanta::test::EnsureApplication();
    QFile demo(NORVANTA_DEMO_MAP);
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    const QByteArray label = "<text x='5' y='55' font-family='Liberation Sans' font-size='24'>Nord</text>";
    const QByteArray square = "<rect x='20' y='30' width='40' height='40' fill='teal'/>";
    const QByteArray wide = "<text x='50' y='95' font-size='40'>Sud</text>";
    const auto svg = [](const char* root, const QByteArray& body) {
        return "<svg xmlns='http://www.w3.org/2000/svg'" + QByteArray(root) + ">" + body + "</svg>";
    };
    const char* viewBox = " width='100' height='100' viewBox='0 0 100 100'";
    struct Case {
        const char* name;
        QByteArray drawing;
        QSize area;
    };
    const Case cases[] = {
        {"the demo map, its labels last", demo.readAll(), QSize(500, 454)},
        {"labels last, in groups that move them",
         svg(viewBox, "<g transform='translate(5 5)'>" + square + "<g fill='navy'>" + label + "</g></g>" + label),
         QSize(200, 200)},
        {"a shape drawn over a label", svg(viewBox, label + square), QSize(200, 200)},
        {"a shape over a label in a group", svg(viewBox, "<g>" + label + "</g>" + square), QSize(200, 200)},
        {"no view box: the label's bounds widen the drawing's", svg("", square + wide), QSize(200, 200)},
        {"a view box that is none", svg(" viewBox='0 0 0 0'", square + wide), QSize(200, 200)},
        {"no text", svg(viewBox, square), QSize(200, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSvgRenderer whole(c.drawing);
        ASSERT_TRUE(whole.isValid());
        QImage expected(whole.defaultSize().scaled(c.area, Qt::KeepAspectRatio), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        {
            QPainter painter(&expected);
            whole.render(&painter);
        }
        const std::optional<norvanta::qt::MapDrawing> drawing = norvanta::qt::ReadMapDrawing(c.drawing, c.area);
        ASSERT_TRUE(drawing);
        EXPECT_TRUE(drawing->image == expected);
    }
}

TEST(MapDrawing, ReadsNothingButSvg) {
    norvanta::test::EnsureApplication();
    for (const char* bytes : {"", "not a drawing", "<html><svg/></html>", "\x89PNG\r\n\x1a\n"}) {
        SCOPED_TRACE(bytes);
        EXPECT_FALSE(norvanta::qt::ReadMapDrawing(QByteArray(bytes), QSize(200, 200)));
    }
}

}  // namespace
