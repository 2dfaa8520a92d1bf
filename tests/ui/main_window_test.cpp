// What the scenarios cannot show: that the window is shown only once it is filled.
#include "ui/main_window.h"
#include "platform/memory/memory_toolkit.h"
#include "tests/data/places_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using norvanta::data::Level;
using testing::ElementsAre;

TEST(MainWindowTest, OpenFillsTheListsThenShowsTheWindow) {
    const auto places = std::make_shared<const norvanta::data::Places>(
        norvanta::test::MakePlaces({{"Nord", "Alpina", "Bora", "Ardo"}, {"Sud", "Marina", "Porto", "Riva"}}));
    norvanta::memory::MemoryToolkit toolkit;
    norvanta::ui::MainWindow window(toolkit, places);
    EXPECT_FALSE(toolkit.Shown());
    EXPECT_TRUE(toolkit.List(Level::Zone).Items().empty());
    window.Open();
    EXPECT_TRUE(toolkit.Shown());
    EXPECT_EQ(toolkit.Focused(), norvanta::ui::Control::ZoneList);
    EXPECT_THAT(toolkit.List(Level::Zone).Items(), ElementsAre("Nord", "Sud"));
    EXPECT_THAT(toolkit.List(Level::City).Items(), ElementsAre("Ardo", "Riva"));
}

}  // namespace
