// The map of the real window, with a drawing of named shapes and real mouse events: the pointer over a shape, a
// click on it, and the mark the window paints, which a screen reader is told of. Without a map file, the places'
// dots: the pointer over a dot, a click on it, the pin, the wheel and a double click.
#include "platform/qt/qt_map.h"
#include "data/places.h"
#include "platform/geo/boundary_file.h"
#include "platform/qt/qt_form.h"
#include "platform/qt/qt_pictures.h"
#include "support/threads_that_cannot_start.h"
#include "tests/data/places_fixture.h"
#include "tests/qt/qt_test_support.h"
#include "ui/main_window.h"

#include <QThreadPool>
#include <QWheelEvent>

#include <unistd.h>

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

namespace {

using norvanta::data::Level;

// Two regions of the zone Nord, and the zone Sud, a disc.
constexpr char kDrawing[] =
    "<svg xmlns='http://www.w3.org/2000/svg' width='500' height='454'>"
    "<g data-name='Nord'><rect data-name='Alpina' x='20' y='20' width='150' height='150' fill='#eee'/>"
    "<path id='Lacustre' d='M200 20h100v100h-100z' fill='#ddd'/></g>"
    "<circle cx='100' cy='350' r='60' fill='#ccc'><title>Sud</title></circle></svg>";

class MapWindow : public ::testing::Test, private norvanta::test::ApplicationFirst {
protected:
    MapWindow() {
        std::promise<norvanta::qt::Pictures> pictures;
        pictures.set_value(norvanta::qt::ReadPicturesDrawing(norvanta::qt::MapArea(), QByteArray(kDrawing),
                                                             QStringLiteral("Luoghi.svg")));
        toolkit.UsePictures(pictures.get_future());
        window.Open();
        norvanta::support::MakeActive(toolkit.Window());
        // As a person points at the map once its shapes are known, which they are soon after its first frame.
        EXPECT_TRUE(QTest::qWaitFor([this] { return Map().ShapesReady(); }));
    }

    norvanta::qt::QtMap& Map() { return toolkit.Map(); }
    std::string Text(Level level) { return toolkit.ListBox(level).Text(); }
    int Count(Level level) { return toolkit.ListBox(level).count(); }
    void ClickMap(QPoint spot) { norvanta::support::ClickAt(Map(), spot); }
    QColor Pixel(QPoint spot) { return Map().grab().toImage().pixelColor(spot * Map().devicePixelRatio()); }

    const std::shared_ptr<const norvanta::data::Places> places =
        std::make_shared<const norvanta::data::Places>(norvanta::test::MakePlaces({
            {"Nord", "Alpina", "Bora", "Ardo"},
            {"Nord", "Alpina", "Cima", "Colle"},
            {"Nord", "Lacustre", "Lago", "Riva"},
            {"Sud", "Marina", "Porto", "Scoglio"},
        }));
    norvanta::qt::QtToolkit toolkit;
    norvanta::ui::MainWindow window{toolkit, places};
};

TEST_F(MapWindow, AClickOnAShapePicksItsPlaceAndGivesItsListTheFocus) {
    ClickMap({95, 95});
    EXPECT_EQ(Text(Level::Zone), "Nord");
    EXPECT_EQ(Text(Level::Region), "Alpina");
    EXPECT_EQ(Count(Level::Province), 2);
    EXPECT_EQ(QApplication::focusWidget(), &toolkit.Widget(norvanta::ui::Control::RegionList));
    ASSERT_TRUE(Map().Marked());
    EXPECT_EQ(Map().Marked()->name, "Alpina");

    ClickMap({100, 350});
    EXPECT_EQ(Text(Level::Zone), "Sud");
    EXPECT_EQ(Count(Level::Region), 1);
    EXPECT_EQ(QApplication::focusWidget(), &toolkit.Widget(norvanta::ui::Control::ZoneList));
    EXPECT_EQ(Map().Marked()->name, "Sud");

    // Off every shape, nothing happens.
    ClickMap({480, 20});
    ClickMap({45, 300});
    EXPECT_EQ(Text(Level::Zone), "Sud");
    EXPECT_EQ(Map().Marked()->name, "Sud");
}

TEST_F(MapWindow, OverAShapeThePointerIsAHandAndTheTooltipNamesItsPlace) {
    const struct {
        QPoint spot;
        const char* tooltip;
    } spots[] = {
        {{95, 95}, "Alpina (regione)"}, {{250, 70}, "Lacustre (regione)"}, {{100, 350}, "Sud (zona)"}, {{480, 20}, ""}};
    for (const auto& each : spots) {
        SCOPED_TRACE(each.tooltip);
        QTest::mouseMove(&Map(), each.spot);
        EXPECT_EQ(Map().toolTip().toStdString(), each.tooltip);
        EXPECT_EQ(Map().cursor().shape(), *each.tooltip ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

// The mark is painted in the frame after the pick: the marked shape tinted with the highlight colour, the rest as
// drawn; and the map tells a screen reader what it marks.
TEST_F(MapWindow, TheMarkIsPaintedAndDescribed) {
    const QColor highlight = Map().palette().color(QPalette::Highlight);
    const auto distance = [&highlight](const QColor& colour) {
        return std::abs(colour.red() - highlight.red()) + std::abs(colour.green() - highlight.green()) +
               std::abs(colour.blue() - highlight.blue());
    };
    const QPoint inside(95, 95), elsewhere(250, 70);
    const QColor insideBefore = Pixel(inside), elsewhereBefore = Pixel(elsewhere);
    EXPECT_EQ(Map().accessibleDescription().toStdString(), "La mappa dei luoghi, dal disegno Luoghi.svg");

    norvanta::support::OpenList(toolkit.ListBox(Level::Region));
    norvanta::support::ClickItem(toolkit.ListBox(Level::Region), 0);  // Alpina
    ASSERT_EQ(Text(Level::Region), "Alpina");
    EXPECT_LT(distance(Pixel(inside)), distance(insideBefore) * 3 / 4);
    EXPECT_EQ(Pixel(elsewhere), elsewhereBefore);
    EXPECT_EQ(Map().accessibleDescription().toStdString(), "La mappa dei luoghi: è evidenziata la regione Alpina");

    // Typing into the zone list empties every list's text: nothing is marked.
    QTest::keyClicks(&toolkit.Widget(norvanta::ui::Control::ZoneList), QStringLiteral("x"));
    EXPECT_FALSE(Map().Marked());
    EXPECT_EQ(Pixel(inside), insideBefore);
    EXPECT_EQ(Map().accessibleDescription().toStdString(), "La mappa dei luoghi, dal disegno Luoghi.svg");
}

// Places with coordinates and no map file beside them: their dots are the map.
class DotsWindow : public ::testing::Test, private norvanta::test::ApplicationFirst {
protected:
    DotsWindow() {
        std::promise<norvanta::qt::Pictures> pictures;
        pictures.set_value(norvanta::qt::ReadPicturesWithoutMap());
        toolkit.UsePictures(pictures.get_future());
        window.Open();
        norvanta::support::MakeActive(toolkit.Window());
    }

    static std::shared_ptr<const norvanta::data::Places> MakePlaces() {
        std::vector<norvanta::data::PlaceRow> rows{{"Nord", "Alpina", "Bora", "Ardo"},
                                                   {"Nord", "Lacustre", "Lago", "Riva"},
                                                   {"Sud", "Marina", "Porto", "Scoglio"}};
        rows[0].where = norvanta::data::Coordinates{46.0, 11.0};
        rows[1].where = norvanta::data::Coordinates{45.2, 12.5};
        rows[2].where = norvanta::data::Coordinates{42.6, 12.5};
        return std::make_shared<const norvanta::data::Places>(rows);
    }

    norvanta::qt::QtMap& Map() { return toolkit.Map(); }
    const norvanta::geo::ShownMap& Shown() { return *Map().DrawnMap(); }
    QPoint PixelOf(double latitude, double longitude) {
        const norvanta::geo::Point pixel = Shown().PixelOf({latitude, longitude});
        return QPointF(pixel.x, pixel.y).toPoint();
    }
    QColor Pixel(QPoint spot) { return Map().grab().toImage().pixelColor(spot * Map().devicePixelRatio()); }

    const std::shared_ptr<const norvanta::data::Places> places = MakePlaces();
    norvanta::qt::QtToolkit toolkit;
    norvanta::ui::MainWindow window{toolkit, places};
};

TEST_F(DotsWindow, ADotNamesAndPicksItsCityWhichIsPinnedAndDescribed) {
    ASSERT_NE(Map().DrawnMap(), nullptr);
    EXPECT_EQ(Map().accessibleDescription().toStdString(), "La mappa dei luoghi, dalle loro coordinate");
    const QPoint riva = PixelOf(45.2, 12.5);
    QTest::mouseMove(&Map(), riva + QPoint(2, 1));
    EXPECT_EQ(Map().toolTip().toStdString(), "Riva, Lago, Lacustre, Nord");
    EXPECT_EQ(Map().cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(&Map(), riva + QPoint(40, 40));
    EXPECT_EQ(Map().toolTip().toStdString(), "");

    norvanta::support::ClickAt(Map(), riva);
    EXPECT_EQ(toolkit.ListBox(Level::City).Text(), "Riva");
    EXPECT_EQ(toolkit.ListBox(Level::Region).Text(), "Lacustre");
    EXPECT_EQ(QApplication::focusWidget(), &toolkit.Widget(norvanta::ui::Control::CityList));
    EXPECT_EQ(Map().accessibleDescription().toStdString(),
              "La mappa dei luoghi: è evidenziata la città Riva, nella provincia Lago");
    // The pin's head, beside its white middle, in the highlight colour, above the city's dot.
    const QPoint tip = PixelOf(45.2, 12.5);
    const QPoint head = tip - QPoint(-4, static_cast<int>(norvanta::geo::ShownMap::kPinHeight));
    EXPECT_EQ(Pixel(head), Map().palette().color(QPalette::Highlight));
}

// Each place is a dot; a picked zone's places' dots are drawn in the highlight colour.
TEST_F(DotsWindow, TheDotsOfThePickedPlacesAreHighlighted) {
    // Whether the dot at latitude, longitude is drawn in colour: the pixel that holds its centre, or one beside it.
    const auto dotIs = [this](double latitude, double longitude, const QColor& colour) {
        const QImage map = Map().grab().toImage();
        const QPoint middle = PixelOf(latitude, longitude) * Map().devicePixelRatio();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (map.pixel(middle + QPoint(dx, dy)) == colour.rgb()) return true;
        return false;
    };
    const QColor dot = Map().palette().color(QPalette::Mid);
    EXPECT_TRUE(dotIs(46.0, 11.0, dot));
    EXPECT_TRUE(dotIs(45.2, 12.5, dot));
    EXPECT_EQ(Pixel(PixelOf(45.2, 12.5) + QPoint(6, 0)).rgb(), Map().palette().color(QPalette::Base).rgb());

    norvanta::support::OpenList(toolkit.ListBox(Level::Zone));
    norvanta::support::ClickItem(toolkit.ListBox(Level::Zone), 0);  // Nord
    ASSERT_EQ(toolkit.ListBox(Level::Zone).Text(), "Nord");
    const QColor highlight = Map().palette().color(QPalette::Highlight);
    EXPECT_TRUE(dotIs(46.0, 11.0, highlight));
    EXPECT_TRUE(dotIs(45.2, 12.5, highlight));
    EXPECT_FALSE(dotIs(45.2, 12.5, dot));
}

TEST_F(DotsWindow, TheWheelZoomsAtThePointerAndADoubleClickShowsEverything) {
    norvanta::support::ClickAt(Map(), PixelOf(42.6, 12.5));
    ASSERT_EQ(toolkit.ListBox(Level::City).Text(), "Scoglio");
    const double picked = Shown().View().Zoom();
    EXPECT_GT(picked, 1);

    QTest::mouseDClick(&Map(), Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(Shown().View().Zoom(), 1);
    const QPoint ardo = PixelOf(46.0, 11.0);
    QWheelEvent wheel(ardo, Map().mapToGlobal(QPointF(ardo)), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Map(), &wheel);
    EXPECT_DOUBLE_EQ(Shown().View().Zoom(), 1.25);
    EXPECT_EQ(PixelOf(46.0, 11.0), ardo);
}

// A map of 200 x 200 white pixels in window.
norvanta::qt::QtMap* WhiteMap(QWidget& window) {
    auto* map = new norvanta::qt::QtMap(&window);
    map->resize(200, 200);
    QImage white(200, 200, QImage::Format_ARGB32_Premultiplied);
    white.fill(Qt::white);
    map->ShowPicture(white);
    return map;
}

// What the shapes cover is worked out on another thread, and until it is known nothing on the main thread waits for
// it: the pointer and a click find no shape, and the mark is painted in the frame after it is known.
TEST(MapShapes, AreWaitedForByNothing) {
    norvanta::test::EnsureApplication();
    QWidget window;
    norvanta::qt::QtMap* map = WhiteMap(window);
    std::promise<std::vector<QPainterPath>> areas;
    map->UseShapes({{"Nord"}}, areas.get_future().share());
    const norvanta::ui::MapPlace nord{Level::Zone, "Nord"};
    map->NameShapes({nord});
    window.show();
    norvanta::support::MakeActive(window);
    const auto pixel = [map](QPoint spot) { return map->grab().toImage().pixelColor(spot * map->devicePixelRatio()); };

    map->Mark({nord, std::nullopt, std::nullopt});
    EXPECT_EQ(map->Marked(), nord);
    QTest::mouseMove(map, {50, 50});
    EXPECT_EQ(map->toolTip(), QString());
    EXPECT_EQ(pixel({50, 50}), QColor(Qt::white));

    QPainterPath square;
    square.addRect(0, 0, 100, 100);
    areas.set_value({square});
    ASSERT_TRUE(QTest::qWaitFor([map] { return map->ShapesReady(); }));
    EXPECT_NE(pixel({50, 50}), QColor(Qt::white));
    EXPECT_EQ(pixel({150, 150}), QColor(Qt::white));
    QTest::mouseMove(map, {60, 60});
    EXPECT_EQ(map->toolTip().toStdString(), "Nord (zona)");
}

// Under a bound on memory Qt's pool may not create the thread for the work after the first frame, and then keeps
// that work without ever running it: neither new shapes nor the map's end wait for it, and the shapes still mark.
TEST(MapShapes, WorkThatNoThreadStartedIsNotWaitedFor) {
    norvanta::test::EnsureApplication();
    QThreadPool::globalInstance()->waitForDone();  // the pool's idle threads end: the work needs a new one
    std::optional<norvanta::support::ThreadsThatCannotStart> noThreads(std::in_place);
    alarm(60);  // a wait that never ends fails the test rather than the whole run
    QWidget window;
    norvanta::qt::QtMap* map = WhiteMap(window);
    QPainterPath square;
    square.addRect(0, 0, 100, 100);
    std::promise<std::vector<QPainterPath>> made;
    made.set_value({square});
    const norvanta::qt::MapAreas areas = made.get_future().share();
    map->UseShapes({{"Nord"}}, areas);
    static_cast<void>(map->grab());     // the first frame, after which the work is handed to the pool
    QCoreApplication::processEvents();  // where no thread can be created for it

    map->UseShapes({{"Nord"}}, areas);
    const norvanta::ui::MapPlace nord{Level::Zone, "Nord"};
    map->NameShapes({nord});
    map->Mark({nord, std::nullopt, std::nullopt});
    EXPECT_EQ(map->Marked(), nord);
    delete map;
    noThreads.reset();
    alarm(0);
}

// A boundary map is painted as soon as it is given, for its first frame to show: that frame is the one the map would
// paint then, also when what it shows changed in between (a mark, a zoom, the palette).
TEST(BoundaryMap, TheFirstFramePaintedAheadIsTheFrameItWouldPaint) {
    norvanta::test::EnsureApplication();
    const auto boundaries = std::make_shared<const norvanta::geo::BoundaryMap>(
        norvanta::geo::ReadBoundaryFile(NORVANTA_GEO_MAPS "/regions.geojson"));
    const auto zoom = [](norvanta::qt::QtMap& map) {
        QWheelEvent wheel(QPointF(100, 100), map.mapToGlobal(QPointF(100, 100)), {}, {0, 240}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&map, &wheel);
    };
    struct Case {
        const char* name;
        std::function<void(norvanta::qt::QtMap&)> change;
    };
    const Case cases[] = {
        {"nothing", [](norvanta::qt::QtMap&) {}},
        {"a mark",
         [](norvanta::qt::QtMap& map) {
             std::vector<std::optional<norvanta::ui::MapPlace>> places(map.ShapeNames().shapes.size());
             places[0] = norvanta::ui::MapPlace{Level::Region, "Alpina"};
             map.NameShapes(places);
             map.Mark({places[0], std::nullopt, std::nullopt});
         }},
        {"a zoom", zoom},
        {"the palette",
         [](norvanta::qt::QtMap& map) {
             QPalette dark = map.palette();
             dark.setColor(QPalette::Window, Qt::darkGreen);
             map.setPalette(dark);
         }},
    };
    const auto frame = [](norvanta::qt::QtMap& map) { return map.grab().toImage(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget aheadWindow, laterWindow;
        auto* ahead = new norvanta::qt::QtMap(&aheadWindow);
        auto* later = new norvanta::qt::QtMap(&laterWindow);
        for (norvanta::qt::QtMap* map : {ahead, later}) {
            map->resize(240, 200);
            map->UseBoundaryMap(boundaries);
        }
        static_cast<void>(frame(*later));  // the frame painted ahead goes with the first
        c.change(*ahead);
        c.change(*later);
        const QImage shown = frame(*ahead);
        EXPECT_EQ(shown, frame(*later));
        EXPECT_EQ(shown, frame(*ahead));  // and painting it again is the same
    }
}

}  // namespace
