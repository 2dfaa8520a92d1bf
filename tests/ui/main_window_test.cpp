// What the scenarios cannot show: whether the window is shown, and that loading happens only once.
#include "platform/dao/dao.h"
#include "platform/memory/memory_toolkit.h"
#include "tests/dao/temp_folder.h"
#include "tools/mkdb/places_db_writer.h"
#include "ui/main_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testing::ElementsAre;
using ui::Control;

// Runs each test inside a fresh folder, as the program runs inside the folder that holds Norvanta.mdb.
class MainWindowTest : public testing::Test {
protected:
    MainWindowTest() : mPrevious(std::filesystem::current_path()) { std::filesystem::current_path(mFolder.Path()); }
    ~MainWindowTest() override { std::filesystem::current_path(mPrevious); }

    void WritePlaces() const
    {
        mkdb::WritePlacesDb({{"Nord", "Alpina", "Bora", "Ardo"}, {"Sud", "Marina", "Porto", "Riva"}},
                            mFolder / "Norvanta.mdb", false);
    }

    ui::MemoryToolkit Kit;

private:
    norvanta::test::TempFolder mFolder;
    std::filesystem::path mPrevious;
};

TEST_F(MainWindowTest, LoadFillsTheListsThenShowsTheWindow)
{
    WritePlaces();
    ui::frmMain Window(Kit);
    EXPECT_FALSE(Kit.Shown());
    Window.Form_Load();
    EXPECT_TRUE(Kit.Shown());
    EXPECT_EQ(Kit.Focused(), Control::cmbZona);
    EXPECT_THAT(Kit.List(Control::cmbZona).Items(), ElementsAre("Nord", "Sud"));
}

TEST_F(MainWindowTest, FailedLoadLeavesTheWindowHidden)
{
    ui::frmMain Window(Kit);
    EXPECT_THROW(Window.Form_Load(), dao::DaoError);
    EXPECT_FALSE(Kit.Shown());
}

// Typing into the zone runs the Load handler again; with the data loaded it only refills the lists.
TEST_F(MainWindowTest, LoadAgainDoesNotReadTheDatabase)
{
    WritePlaces();
    ui::frmMain Window(Kit);
    Window.Form_Load();
    Kit.PickItem(Control::cmbCitta, "Riva");
    std::filesystem::remove("Norvanta.mdb");
    Kit.List(Control::cmbZona).SetText("x");
    for (Control List : {Control::cmbZona, Control::cmbRegione, Control::cmbProvincia, Control::cmbCitta})
        EXPECT_EQ(Kit.List(List).Text(), "") << ui::ControlName(List);
    EXPECT_THAT(Kit.List(Control::cmbCitta).Items(), ElementsAre("Ardo", "Riva"));
}

}  // namespace
