// Which elements of a drawing are shapes, by which names, and where each lies in the picture: the rules of
// qt_map_drawing.h, on small drawings of 100 x 100 units rendered into 200 x 200 pixels.
#include "platform/qt/qt_map_drawing.h"
#include "tests/qt/qt_test_support.h"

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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShapesOf(c.body), c.shapes);
    }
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
}

}  // namespace
