// The real window on the demo country (Norvanta.mdb in the build folder): its frame, every control where the
// window is drawn, and a picture of it saved as window.png beside this test, to look at.
#include "tests/qt/qt_test_support.h"
#include "ui/main_window.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>

#include <filesystem>

namespace {

using ui::Control;

class DemoWindow : public ::testing::Test, private qt_test::ApplicationFirst {
protected:
    DemoWindow()
    {
        std::filesystem::current_path(NORVANTA_BUILD_DIR);
        Form.Form_Load();
        Toolkit.Window().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Toolkit.Window()));
    }

    QWidget& Child(const char* Name) { return *Toolkit.Window().findChild<QWidget*>(QLatin1String(Name)); }

    ui::QtToolkit Toolkit;
    ui::frmMain Form{Toolkit};
};

TEST_F(DemoWindow, FixedFrameCaptionedNorvantaWithNoMaximise)
{
    QWidget& Window = Toolkit.Window();
    EXPECT_EQ(Window.windowTitle(), "Norvanta");
    EXPECT_EQ(Window.geometry(), QRect(212, 133, 503, 703));
    EXPECT_EQ(Window.minimumSize(), QSize(503, 703));
    EXPECT_EQ(Window.maximumSize(), QSize(503, 703));
    EXPECT_TRUE(Window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(Window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(Window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(Window.windowIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {64, 64}}));
}

TEST_F(DemoWindow, EveryControlWhereTheWindowDrawsIt)
{
    struct Place {
        const char* Name;
        QRect Where;
    };
    // Twips from the window's drawing divided by 15.
    for (const Place& Row : {Place{"imgMap", {0, 0, 500, 454}}, Place{"cmbZona", {104, 464, 377, 27}},
                             Place{"cmbRegione", {104, 512, 377, 27}}, Place{"cmbProvincia", {104, 560, 377, 27}},
                             Place{"cmbCitta", {104, 608, 377, 27}}, Place{"Label1", {48, 464, 49, 25}},
                             Place{"Label2", {24, 512, 73, 25}}, Place{"Label3", {8, 560, 89, 25}},
                             Place{"Label4", {48, 608, 49, 25}}, Place{"cmdTrova", {168, 656, 57, 25}},
                             Place{"cmdSuccessivo", {272, 656, 57, 25}}}) {
        SCOPED_TRACE(Row.Name);
        EXPECT_EQ(Child(Row.Name).geometry(), Row.Where);
    }
}

TEST_F(DemoWindow, ListsOpenFilledWithEmptyTextsAndTheFocusInZona)
{
    EXPECT_EQ(QApplication::focusWidget(), &Toolkit.Widget(Control::cmbZona));
    for (Control Which : {Control::cmbZona, Control::cmbRegione, Control::cmbProvincia, Control::cmbCitta}) {
        SCOPED_TRACE(std::string(ui::ControlName(Which)));
        ui::QtComboBox& List = Toolkit.ListBox(Which);
        EXPECT_EQ(List.Text(), "");
        EXPECT_GT(List.count(), 0);
        EXPECT_EQ(List.font().family(), "Arial");
        EXPECT_EQ(List.font().pointSize(), 12);
        EXPECT_TRUE(List.font().bold());
    }
    EXPECT_EQ(Toolkit.ListBox(Control::cmbCitta).count(), Form.RowCount());
}

TEST_F(DemoWindow, LabelsRightAlignedInTheHeaviestFontAtHand)
{
    for (const char* Name : {"Label1", "Label2", "Label3", "Label4"}) {
        SCOPED_TRACE(Name);
        auto& Label = static_cast<QLabel&>(Child(Name));
        EXPECT_EQ(Label.geometry().x() + Label.geometry().width(), 97);
        EXPECT_TRUE(Label.alignment().testFlag(Qt::AlignRight));
        EXPECT_EQ(Label.foregroundRole(), QPalette::WindowText);
        EXPECT_EQ(Label.font().pointSize(), 12);
        EXPECT_EQ(Label.font().weight(), QFont::Black);
        EXPECT_GE(QFontInfo(Label.font()).weight(), QFont::Bold);
    }
    EXPECT_EQ(static_cast<QLabel&>(Child("Label4")).text(), "Città");
}

TEST_F(DemoWindow, TabCyclesTheListsThenTheButtons)
{
    std::vector<std::string> Visited;
    for (int Step = 0; Step < 6; ++Step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Visited.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(Visited, (std::vector<std::string>{"cmbRegione", "cmbProvincia", "cmbCitta", "cmdTrova",
                                                 "cmdSuccessivo", "cmbZona"}));
}

TEST_F(DemoWindow, RendersOnTheButtonFaceAndIsSavedAsAPicture)
{
    QWidget& Window = Toolkit.Window();
    const QImage Picture = Window.grab().toImage();
    EXPECT_EQ(Picture.size(), QSize(503, 703) * Window.devicePixelRatio());
    // A corner no control covers shows the button face.
    EXPECT_EQ(Picture.pixelColor(Picture.width() - 3, Picture.height() - 3), Window.palette().color(QPalette::Button));
    EXPECT_TRUE(Picture.save(QStringLiteral(NORVANTA_TEST_DIR "/window.png")));
}

}  // namespace
