// The real window on the demo country (Norvanta.mdb in the build folder, and its map Norvanta.svg): its frame, every
// control where the window is drawn, the map's mark and clicks, and a picture of it saved as window.png beside this
// test, to look at.
#include "data/places.h"
#include "data/text.h"
#include "platform/place_file/place_file.h"
#include "platform/qt/qt_background.h"
#include "platform/qt/qt_form.h"
#include "platform/qt/qt_map.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/qt_search_field.h"
#include "tests/qt/qt_test_support.h"
#include "ui/main_window.h"
#include "ui/search_texts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QWindow>

#include <memory>

namespace {

using norvanta::data::Level;
using norvanta::ui::Control;

class DemoWindow : public ::testing::Test, private norvanta::test::ApplicationFirst {
protected:
    DemoWindow() {
        toolkit.UsePictures(norvanta::qt::StartInBackground(
            [] { return norvanta::qt::ReadPictures(norvanta::qt::MapArea(), NORVANTA_BUILD_DIR "/Norvanta.mdb"); }));
        mainWindow.Open();
        places->Search();  // as the program makes it once the window is shown, before a person types
        norvanta::support::MakeActive(toolkit.Window());
    }

    QWidget& Child(const char* name) { return *toolkit.Window().findChild<QWidget*>(QLatin1String(name)); }

    // Picks name in the level's list with the mouse.
    void Pick(Level level, const std::string& name) {
        norvanta::qt::QtComboBox& list = toolkit.ListBox(level);
        const int row = list.findText(QString::fromStdString(name), Qt::MatchExactly);
        ASSERT_GE(row, 0) << name;
        norvanta::support::OpenList(list);
        norvanta::support::ClickItem(list, row);
    }

    // Where the demo map letters region's name, in the map's (and the window's) points: a spot inside the region.
    QPoint SpotOf(const QString& region) {
        QFile drawing(QStringLiteral(NORVANTA_BUILD_DIR "/Norvanta.svg"));
        if (!drawing.open(QIODevice::ReadOnly)) throw std::runtime_error("no demo map");
        const QRegularExpressionMatch label =
            QRegularExpression(QStringLiteral("<text x=\"([0-9.]+)\" y=\"([0-9.]+)\"[^>]*>%1<").arg(region))
                .match(QString::fromUtf8(drawing.readAll()));
        if (!label.hasMatch()) throw std::runtime_error("the demo map letters no " + region.toStdString());
        const QPointF inPicture(label.captured(1).toDouble(), label.captured(2).toDouble() - 4);
        norvanta::qt::QtMap& map = toolkit.Map();
        return map.mapTo(&toolkit.Window(), map.FromPicture(inPicture * map.pixmap().devicePixelRatio()).toPoint());
    }

    // Clicks the window at spot, where Qt finds the widget under it, as for a person's click.
    void ClickWindow(QPoint spot) {
        QTest::mouseMove(toolkit.Window().windowHandle(), spot);
        QTest::mouseClick(toolkit.Window().windowHandle(), Qt::LeftButton, Qt::NoModifier, spot);
    }

    // Ctrl+K, then text typed into the search field.
    void Search(const char* text) {
        QWindow& window = *toolkit.Window().windowHandle();
        QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
        for (; *text != '\0'; ++text) QTest::keyClick(&window, *text);
    }

    // "regione Umbrèsia", or "none".
    std::string Marked() {
        const std::optional<norvanta::ui::MapPlace> marked = toolkit.Map().Marked();
        if (!marked) return "none";
        constexpr std::array<const char*, 3> kWords{"zona", "regione", "provincia"};
        return kWords.at(norvanta::data::Ordinal(marked->level)) + (" " + marked->name);
    }

    const std::shared_ptr<const norvanta::data::Places> places = std::make_shared<const norvanta::data::Places>(
        norvanta::place_file::ReadPlaces(NORVANTA_BUILD_DIR "/Norvanta.mdb", norvanta::place_file::kPlacesQuery));
    norvanta::qt::QtToolkit toolkit;
    norvanta::ui::MainWindow mainWindow{toolkit, places};
};

TEST_F(DemoWindow, FixedFrameCaptionedNorvantaWithNoMaximise) {
    QWidget& window = toolkit.Window();
    EXPECT_EQ(window.windowTitle(), "Norvanta");
    EXPECT_EQ(window.geometry(), QRect(212, 133, 503, 703));
    EXPECT_EQ(window.minimumSize(), QSize(503, 703));
    EXPECT_EQ(window.maximumSize(), QSize(503, 703));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window.windowIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {64, 64}}));
}

TEST_F(DemoWindow, EveryControlWhereTheWindowDrawsIt) {
    struct Place {
        const char* name;
        QRect where;
    };
    // Twips from the window's drawing divided by 15.
    for (const Place& row :
         {Place{"imgMap", {0, 0, 500, 454}}, Place{"cmbZona", {104, 464, 377, 27}},
          Place{"cmbRegione", {104, 512, 377, 27}}, Place{"cmbProvincia", {104, 560, 377, 27}},
          Place{"cmbCitta", {104, 608, 377, 27}}, Place{"Label1", {48, 464, 49, 25}},
          Place{"Label2", {24, 512, 73, 25}}, Place{"Label3", {8, 560, 89, 25}}, Place{"Label4", {48, 608, 49, 25}},
          Place{"cmdTrova", {168, 656, 57, 25}}, Place{"cmdSuccessivo", {272, 656, 57, 25}}}) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Child(row.name).geometry(), row.where);
    }
}

TEST_F(DemoWindow, ListsOpenFilledWithEmptyTextsAndTheFocusInZona) {
    EXPECT_EQ(QApplication::focusWidget(), &toolkit.Widget(Control::ZoneList));
    for (norvanta::data::Level level : norvanta::data::kLevels) {
        norvanta::qt::QtComboBox& list = toolkit.ListBox(level);
        SCOPED_TRACE(list.objectName().toStdString());
        EXPECT_EQ(list.Text(), "");
        EXPECT_GT(list.count(), 0);
        EXPECT_EQ(list.font().family(), "Arial");
        EXPECT_EQ(list.font().pointSize(), 12);
        EXPECT_TRUE(list.font().bold());
    }
    EXPECT_EQ(toolkit.ListBox(norvanta::data::Level::City).count(), places->RowCount());
}

TEST_F(DemoWindow, LabelsRightAlignedInTheHeaviestFontAtHand) {
    for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) {
        SCOPED_TRACE(name);
        auto& label = static_cast<QLabel&>(Child(name));
        EXPECT_EQ(label.geometry().x() + label.geometry().width(), 97);
        EXPECT_TRUE(label.alignment().testFlag(Qt::AlignRight));
        EXPECT_EQ(label.foregroundRole(), QPalette::WindowText);
        EXPECT_EQ(label.font().pointSize(), 12);
        // Arial Black where it is installed; elsewhere Arial's heaviest, its bold, the lists' own font.
        if (QFontDatabase::hasFamily(QStringLiteral("Arial Black")))
            EXPECT_EQ(label.font().weight(), QFont::Black);
        else
            EXPECT_EQ(label.font(), toolkit.ListBox(norvanta::data::Level::Zone).font());
        EXPECT_GE(QFontInfo(label.font()).weight(), QFont::Bold);
    }
    EXPECT_EQ(static_cast<QLabel&>(Child("Label4")).text(), "Città");
}

TEST_F(DemoWindow, TabCyclesTheListsThenTheButtonsThenTheSearchField) {
    std::vector<std::string> visited;
    for (int step = 0; step < 7; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"cmbRegione", "cmbProvincia", "cmbCitta", "cmdTrova", "cmdSuccessivo",
                                                 "txtCerca", "cmbZona"}));
}

// Ctrl+K and "abr" list what holds "abr", and Return shows the first exactly; "val termia" finds its region first.
TEST_F(DemoWindow, SearchFieldFindsAndShowsWhatThePersonTypes) {
    QWindow& window = *toolkit.Window().windowHandle();
    const QListWidget& results = toolkit.SearchBox().ResultList();
    Search("abr");
    ASSERT_TRUE(results.isVisible());
    ASSERT_GT(results.count(), 1);
    for (int row = 0; row < results.count(); ++row)
        EXPECT_NE(norvanta::data::Fold(results.item(row)->text().toStdString()).find("abr"), std::string::npos);
    const norvanta::data::SearchResult first = places->Search().Find("abr", 1).front();
    EXPECT_EQ(results.item(0)->text().toStdString(),
              norvanta::ui::FoundResultOf(places->Search(), *places, "abr", first).text.Italian());
    QTest::keyClick(&window, Qt::Key_Return);
    for (std::size_t level = 0; level <= norvanta::data::Ordinal(first.level); ++level)
        EXPECT_EQ(toolkit.ListBox(norvanta::data::kLevels[level]).Text(), places->DistinctName(first.names[level]));
    EXPECT_EQ(QApplication::focusWidget(), &toolkit.Widget(norvanta::ui::ListOf(first.level)));

    Search("val termia");
    ASSERT_TRUE(results.isVisible());
    EXPECT_EQ(results.item(0)->text(), QStringLiteral("Val Tèrmia, Centro (regione)"));
}

// The demo map draws each region, named, in a group named after its zone; it has no provinces' shapes.
TEST_F(DemoWindow, MarksTheDeepestPlaceShownAfterEveryKindOfPick) {
    EXPECT_EQ(Marked(), "none");
    Pick(Level::Zone, "Centro");
    EXPECT_EQ(Marked(), "zona Centro");
    Pick(Level::Region, "Umbrèsia");
    EXPECT_EQ(Marked(), "regione Umbrèsia");
    Pick(Level::Province, "Roncia");
    EXPECT_EQ(Marked(), "regione Umbrèsia");
    QTest::keyClicks(&toolkit.Widget(Control::ZoneList), QStringLiteral("x"));
    EXPECT_EQ(Marked(), "none");
    Pick(Level::City, "Gramina");
    EXPECT_EQ(Marked(), "regione Val d'Orsa");

    norvanta::support::ClickCentre(*toolkit.ListBox(Level::Province).lineEdit());
    EXPECT_EQ(norvanta::test::PressAnswering(toolkit.Window(), Qt::CTRL | Qt::Key_F, QStringLiteral("ola")),
              "Trova una provincia");
    EXPECT_EQ(toolkit.ListBox(Level::Province).Text(), "Frodolago");
    EXPECT_EQ(Marked(), "regione Trevalle");
    norvanta::test::PressAnswering(toolkit.Window(), Qt::Key_F3);
    EXPECT_EQ(toolkit.ListBox(Level::Province).Text(), "Mangosola");
    EXPECT_EQ(Marked(), "regione Lucàsia");
}

// A click inside a region, where the drawing letters its name, picks it in the region list and narrows the lists
// below it, as a pick in the list would, once the map knows its shapes (soon after its first frame).
TEST_F(DemoWindow, AClickOnARegionPicksIt) {
    ASSERT_TRUE(QTest::qWaitFor([this] { return toolkit.Map().ShapesReady(); }));
    ClickWindow(SpotOf(QStringLiteral("Umbrèsia")));
    EXPECT_EQ(toolkit.ListBox(Level::Region).Text(), "Umbrèsia");
    EXPECT_EQ(toolkit.ListBox(Level::Zone).Text(), "Centro");
    norvanta::qt::QtComboBox& provinces = toolkit.ListBox(Level::Province);
    std::vector<std::string> shown;
    for (int i = 0; i < provinces.count(); ++i) shown.push_back(provinces.itemText(i).toStdString());
    EXPECT_EQ(shown, (std::vector<std::string>{"Cerceneto", "Doccagano", "Pratano", "Roncia", "Rorcano"}));
    EXPECT_EQ(Marked(), "regione Umbrèsia");
    EXPECT_EQ(QApplication::focusWidget(), &toolkit.Widget(Control::RegionList));
}

// The search field lies beside the Find buttons, off the map and every other control, so that it hides nothing; its
// results open above it, over the lists and the map: a click on them is theirs, a click on the map beside them the
// map's; a chosen result is marked as its pick is.
TEST_F(DemoWindow, TheSearchFieldHidesNothingAndItsResultsTakeTheirOwnClicks) {
    const QRect field = toolkit.SearchBox().geometry();
    EXPECT_TRUE(toolkit.Window().rect().contains(field));
    for (QWidget* other : toolkit.Window().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == &toolkit.SearchBox() || other == &toolkit.SearchBox().ResultList()) continue;
        EXPECT_FALSE(other->geometry().intersects(field)) << other->objectName().toStdString();
    }

    const QListWidget& results = toolkit.SearchBox().ResultList();
    Search("val termia");
    ASSERT_TRUE(results.isVisible());
    ASSERT_EQ(results.item(0)->text(), QStringLiteral("Val Tèrmia, Centro (regione)"));
    EXPECT_LT(results.geometry().bottom(), field.top());
    ClickWindow(results.mapTo(&toolkit.Window(), results.visualItemRect(results.item(0)).center()));
    EXPECT_EQ(toolkit.ListBox(Level::Region).Text(), "Val Tèrmia");
    EXPECT_EQ(Marked(), "regione Val Tèrmia");
    EXPECT_FALSE(results.isVisible());

    // With the results shown, a region outside them is clicked on the map: it is picked and the results go.
    Search("abr");
    ASSERT_TRUE(results.isVisible());
    const QPoint cefira = SpotOf(QStringLiteral("Cèfira"));
    ASSERT_FALSE(results.geometry().contains(cefira));
    ClickWindow(cefira);
    EXPECT_EQ(toolkit.ListBox(Level::Region).Text(), "Cèfira");
    EXPECT_EQ(Marked(), "regione Cèfira");
    EXPECT_EQ(QApplication::focusWidget(), &toolkit.Widget(Control::RegionList));
    EXPECT_FALSE(results.isVisible());
}

TEST_F(DemoWindow, RendersOnTheButtonFaceAndIsSavedAsAPicture) {
    QWidget& window = toolkit.Window();
    const QImage picture = window.grab().toImage();
    EXPECT_EQ(picture.size(), QSize(503, 703) * window.devicePixelRatio());
    // A corner no control covers shows the button face.
    EXPECT_EQ(picture.pixelColor(picture.width() - 3, picture.height() - 3), window.palette().color(QPalette::Button));
    EXPECT_TRUE(picture.save(QStringLiteral(NORVANTA_TEST_DIR "/window.png")));
}

}  // namespace
