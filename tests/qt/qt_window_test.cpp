// The real window on the demo country (Norvanta.mdb in the build folder): its frame, every control where the
// window is drawn, and a picture of it saved as window.png beside this test, to look at.
#include "data/places.h"
#include "data/text.h"
#include "platform/qt/qt_search_field.h"
#include "platform/storage/place_file.h"
#include "tests/qt/qt_test_support.h"
#include "ui/main_window.h"
#include "ui/search_texts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWindow>

#include <memory>

namespace {

using norvanta::ui::Control;

class DemoWindow : public ::testing::Test, private norvanta::test::ApplicationFirst {
protected:
    DemoWindow() {
        mainWindow.Open();
        norvanta::support::MakeActive(toolkit.Window());
    }

    QWidget& Child(const char* name) { return *toolkit.Window().findChild<QWidget*>(QLatin1String(name)); }

    const std::shared_ptr<const norvanta::data::Places> places = std::make_shared<const norvanta::data::Places>(
        norvanta::storage::ReadPlaces(NORVANTA_BUILD_DIR "/Norvanta.mdb", norvanta::storage::kPlacesQuery));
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
    const auto search = [&window](const char* text) {
        QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
        for (; *text != '\0'; ++text) QTest::keyClick(&window, *text);
    };
    const QListWidget& results = toolkit.SearchBox().ResultList();
    search("abr");
    ASSERT_TRUE(results.isVisible());
    ASSERT_GT(results.count(), 1);
    for (int row = 0; row < results.count(); ++row)
        EXPECT_NE(norvanta::data::Fold(results.item(row)->text().toStdString()).find("abr"), std::string::npos);
    const norvanta::data::SearchResult first = places->Search().Find("abr", 1).front();
    EXPECT_EQ(results.item(0)->text().toStdString(), norvanta::ui::ResultText(*places, first));
    QTest::keyClick(&window, Qt::Key_Return);
    for (std::size_t level = 0; level <= norvanta::data::Ordinal(first.level); ++level)
        EXPECT_EQ(toolkit.ListBox(norvanta::data::kLevels[level]).Text(), places->DistinctName(first.names[level]));
    EXPECT_EQ(QApplication::focusWidget(), &toolkit.Widget(norvanta::ui::ListOf(first.level)));

    search("val termia");
    ASSERT_TRUE(results.isVisible());
    EXPECT_EQ(results.item(0)->text(), QStringLiteral("Val Tèrmia, Centro (regione)"));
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
