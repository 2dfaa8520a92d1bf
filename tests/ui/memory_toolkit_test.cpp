// The in-memory toolkit must honour the toolkit contract to the letter, since the scenarios trust it: the
// order its lists show, and exactly which events each operation raises.
#include "platform/memory/memory_toolkit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using ui::Control;

// Records every event as "Click cmbZona", "Change cmbCitta", "LostFocus cmdTrova", with the text the list
// held when its Change arrived.
class EventLog : public ui::FormEvents {
public:
    explicit EventLog(ui::MemoryToolkit& Kit) : mKit(Kit) { mKit.Connect(*this); }
    void Click(Control Which) override { Events.push_back("Click " + Name(Which)); }
    void Change(Control Which) override
    {
        Events.push_back("Change " + Name(Which) + " \"" + mKit.List(Which).Text() + "\"");
    }
    void LostFocus(Control Which) override
    {
        Events.push_back("LostFocus " + Name(Which) + " (focus on " + Name(mKit.Focused()) + ")");
    }
    std::vector<std::string> Events;

private:
    static std::string Name(Control Which) { return std::string(ui::ControlName(Which)); }
    ui::MemoryToolkit& mKit;
};

TEST(MemoryComboBox, ShowsItemsByLowerCasedTextThenCodeUnitWithRepeats)
{
    struct Case {
        const char* Name;
        std::vector<std::string> Added;
        std::vector<std::string> Shown;
    };
    const std::vector<Case> Cases = {
        {"case is ignored first", {"b", "C", "a"}, {"a", "b", "C"}},
        {"then upper before lower", {"roma", "Roma", "ROMA"}, {"ROMA", "Roma", "roma"}},
        {"repeats are kept", {"Mare", "Lago", "Mare"}, {"Lago", "Mare", "Mare"}},
        {"a prefix first", {"Abc", "ab", "AB"}, {"AB", "ab", "Abc"}},
        {"accents lower-cased too", {"ÉTNA", "éa", "eb"}, {"eb", "éa", "ÉTNA"}},
        {"empty text first", {"a", ""}, {"", "a"}},
    };
    for (const Case& Each : Cases) {
        ui::MemoryToolkit Kit;
        for (const std::string& Item : Each.Added)
            Kit.List(Control::cmbCitta).AddItem(Item);
        EXPECT_EQ(Kit.List(Control::cmbCitta).Items(), Each.Shown) << Each.Name;
    }
}

TEST(MemoryComboBox, ClearAndAddItemRaiseNothingAndClearEmptiesTheText)
{
    ui::MemoryToolkit Kit;
    ui::MemoryComboBox& Box = Kit.List(Control::cmbRegione);
    Box.AddItem("Alpina");
    Box.SetText("Alpina");
    EventLog Log(Kit);
    Box.AddItem("Marina");
    EXPECT_EQ(Box.Text(), "Alpina");
    Box.Clear();
    EXPECT_THAT(Log.Events, IsEmpty());
    EXPECT_EQ(Box.Text(), "");
    EXPECT_THAT(Box.Items(), IsEmpty());
}

TEST(MemoryComboBox, EachTextWriteRaisesOneChangeAfterTheTextIsReplacedAndNoClick)
{
    ui::MemoryToolkit Kit;
    ui::MemoryComboBox& Box = Kit.List(Control::cmbProvincia);
    Box.AddItem("Bora");
    EventLog Log(Kit);
    Box.SetText("Bora");
    Box.SetText("Bora");
    Box.SetText("");
    EXPECT_THAT(Log.Events, ElementsAre("Change cmbProvincia \"Bora\"", "Change cmbProvincia \"Bora\"",
                                        "Change cmbProvincia \"\""));
}

TEST(MemoryToolkit, PickSetsTheTextThenRaisesOneClickAndNoChange)
{
    ui::MemoryToolkit Kit;
    Kit.List(Control::cmbCitta).AddItem("Riva");
    EventLog Log(Kit);
    Kit.PickItem(Control::cmbCitta, "Riva");
    EXPECT_THAT(Log.Events, ElementsAre("Click cmbCitta"));
    EXPECT_EQ(Kit.List(Control::cmbCitta).Text(), "Riva");
    EXPECT_THROW(Kit.PickItem(Control::cmbCitta, "riva"), std::invalid_argument);
}

TEST(MemoryToolkit, FocusMovesWithLostFocusOnlyWhenItChangesControl)
{
    ui::MemoryToolkit Kit;
    EventLog Log(Kit);
    EXPECT_EQ(Kit.Focused(), Control::cmbZona);
    Kit.MoveFocus(Control::cmbZona);
    Kit.MoveFocus(Control::cmdTrova);
    Kit.ClickButton(Control::cmdTrova);
    Kit.MoveFocus(Control::cmdSuccessivo);
    EXPECT_THAT(Log.Events, ElementsAre("LostFocus cmbZona (focus on cmbZona)", "Click cmdTrova",
                                        "LostFocus cmdTrova (focus on cmdTrova)"));
    EXPECT_EQ(Kit.Focused(), Control::cmdSuccessivo);
}

TEST(MemoryToolkit, DialogsGoToTheirHooksAndFailWithoutOne)
{
    ui::MemoryToolkit Kit;
    EXPECT_THROW(Kit.InputBox("Immetti", "Trova"), std::logic_error);
    EXPECT_THROW(Kit.MsgBox("Testo", "Titolo"), std::logic_error);
    std::vector<std::string> Seen;
    Kit.OnInputBox([&](std::string_view Prompt, std::string_view Title) {
        Seen.push_back(std::string(Title) + ": " + std::string(Prompt));
        return std::string("Roma");
    });
    Kit.OnMsgBox([&](std::string_view Text, std::string_view Title) {
        Seen.push_back(std::string(Title) + ": " + std::string(Text));
    });
    EXPECT_EQ(Kit.InputBox("Immetti", "Trova"), "Roma");
    Kit.MsgBox("Testo", "Titolo");
    EXPECT_THAT(Seen, ElementsAre("Trova: Immetti", "Titolo: Testo"));
}

TEST(MemoryToolkit, ButtonsAreNotLists)
{
    ui::MemoryToolkit Kit;
    EXPECT_THROW(Kit.List(Control::cmdTrova), std::invalid_argument);
    EXPECT_THROW(Kit.ClickButton(Control::cmbZona), std::invalid_argument);
}

}  // namespace
