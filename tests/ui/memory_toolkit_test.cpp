// The in-memory toolkit must honour the toolkit contract to the letter, since the scenarios trust it: the order
// its lists show, and exactly which events each operation raises.
#include "platform/memory/memory_toolkit.h"
#include "tests/support/list_items_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using norvanta::data::Level;
using norvanta::ui::Control;
using testing::ElementsAre;
using testing::IsEmpty;

// Looks up the name by the control's underlying value, so it relies on Control's seven values
// running from 0 in this order: zone, region, province and city lists, the two buttons, then the
// search field. at() throws std::out_of_range for any other value.
std::string NameOf(Control control) {
    constexpr std::array<const char*, 7> kNames{"zone", "region", "province", "city", "Find", "Find next", "search"};
    return kNames.at(static_cast<std::size_t>(control));
}

// Records every event as "Click zone", "Change city", "LostFocus Find", "SearchEdited", "ResultChosen 2", with the
// text the list or the field held when its Change or edit arrived.
class EventLog : public norvanta::ui::WindowEvents {
public:
    // Connects in the constructor, so only events raised after the log exists are recorded. That
    // is why the tests fill lists and set texts before creating it.
    explicit EventLog(norvanta::memory::MemoryToolkit& toolkit) : mToolkit(toolkit) { mToolkit.Connect(*this); }
    void Click(Control control) override { events.push_back("Click " + NameOf(control)); }
    void Change(Level list) override {
        // Reads the list's text while the event is being handled. An entry such as Change province
        // "Bora" therefore proves the text was already replaced when Change arrived.
        events.push_back("Change " + NameOf(norvanta::ui::ListOf(list)) + " \"" + mToolkit.List(list).Text() + "\"");
    }
    void LostFocus(Control control) override {
        // Records where the focus stands while LostFocus is handled. "LostFocus zone (focus on
        // zone)" shows the event is raised before the focus moves to the new control.
        events.push_back("LostFocus " + NameOf(control) + " (focus on " + NameOf(mToolkit.Focused()) + ")");
    }
    void SearchEdited() override { events.push_back("SearchEdited \"" + mToolkit.Search().Text() + "\""); }
    void ResultChosen(int result) override { events.push_back("ResultChosen " + std::to_string(result)); }
    void MapClick(const norvanta::ui::MapPlace& place) override {
        // Like LostFocus, notes the focused control at the moment of the click on the map.
        events.push_back("MapClick " + place.name + " (focus on " + NameOf(mToolkit.Focused()) + ")");
    }
    void MapDotClick(int row) override { events.push_back("MapDotClick " + std::to_string(row)); }
    // Public, so that tests can compare the whole sequence with ElementsAre and clear it between
    // steps.
    std::vector<std::string> events;

private:
    // A reference, so the toolkit must outlive the log. Each test declares its toolkit before its
    // log, which destroys the log first.
    norvanta::memory::MemoryToolkit& mToolkit;
};

// Items come out sorted by lower-cased text, ties broken by code unit, and duplicates are kept.
// For "Abc", "ab", "AB", all three lower-case to a form starting "ab". "AB" and "ab" tie, and 'A'
// (0x41) precedes 'a' (0x61). "Abc" comes last as the longer string.
TEST(MemoryComboBox, ShowsItemsByLowerCasedTextThenCodeUnitWithRepeats) {
    struct Case {
        const char* name;
        std::vector<std::string> added;
        std::vector<std::string> shown;
    };
    // In the accent case, "eb" precedes "éa" because the plain 'e' sorts before é's bytes. "éa"
    // precedes "étna", the lower-cased "ÉTNA", because 'a' precedes 't'.
    const std::vector<Case> cases = {
        {"case is ignored first", {"b", "C", "a"}, {"a", "b", "C"}},
        {"then upper before lower", {"roma", "Roma", "ROMA"}, {"ROMA", "Roma", "roma"}},
        {"repeats are kept", {"Mare", "Lago", "Mare"}, {"Lago", "Mare", "Mare"}},
        {"a prefix first", {"Abc", "ab", "AB"}, {"AB", "ab", "Abc"}},
        {"accents lower-cased too", {"ÉTNA", "éa", "eb"}, {"eb", "éa", "ÉTNA"}},
        {"empty text first", {"a", ""}, {"", "a"}},
    };
    // A fresh toolkit for each case keeps one case's items out of the next list.
    for (const Case& each : cases) {
        norvanta::memory::MemoryToolkit toolkit;
        toolkit.List(Level::City).Fill(norvanta::test::ItemsAdded(each.added));
        EXPECT_EQ(toolkit.List(Level::City).Items(), each.shown) << each.name;
    }
}

// Fill replaces the whole item list and empties the text without a Change event, even when the
// text was not empty.
TEST(MemoryComboBox, FillReplacesTheItemsEmptiesTheTextAndRaisesNothing) {
    norvanta::memory::MemoryToolkit toolkit;
    norvanta::memory::MemoryComboBox& box = toolkit.List(Level::Region);
    box.Fill(norvanta::test::ItemsAdded({"Alpina"}));
    box.SetText("Alpina");
    // Created after the first Fill and SetText, so their events are never seen.
    EventLog log(toolkit);
    // The second Fill replaces rather than appends: "Alpina" appears once although it was filled
    // twice.
    box.Fill(norvanta::test::ItemsAdded({"Marina", "Alpina"}));
    EXPECT_EQ(box.Text(), "");
    EXPECT_THAT(box.Items(), ElementsAre("Alpina", "Marina"));
    box.SetText("Marina");
    // Drops the Change from the SetText just before, so only what Fill({}) raises is checked.
    log.events.clear();
    box.Fill({});
    EXPECT_THAT(log.events, IsEmpty());
    EXPECT_EQ(box.Text(), "");
    EXPECT_THAT(box.Items(), IsEmpty());
}

// Every SetText raises exactly one Change, even when it repeats the current text or writes the
// empty text. No write is skipped as a no-op.
TEST(MemoryComboBox, EachTextWriteRaisesOneChangeAfterTheTextIsReplacedAndNoClick) {
    norvanta::memory::MemoryToolkit toolkit;
    norvanta::memory::MemoryComboBox& box = toolkit.List(Level::Province);
    box.Fill(norvanta::test::ItemsAdded({"Bora"}));
    EventLog log(toolkit);
    box.SetText("Bora");
    box.SetText("Bora");
    box.SetText("");
    EXPECT_THAT(log.events,
                ElementsAre("Change province \"Bora\"", "Change province \"Bora\"", "Change province \"\""));
}

// PickItem writes the item's text and then raises only Click, never Change. The item must match
// exactly: "riva" differs from "Riva" by case and is rejected.
TEST(MemoryToolkit, PickSetsTheTextThenRaisesOneClickAndNoChange) {
    norvanta::memory::MemoryToolkit toolkit;
    toolkit.List(Level::City).Fill(norvanta::test::ItemsAdded({"Riva"}));
    EventLog log(toolkit);
    toolkit.PickItem(Level::City, "Riva");
    EXPECT_THAT(log.events, ElementsAre("Click city"));
    EXPECT_EQ(toolkit.List(Level::City).Text(), "Riva");
    EXPECT_THROW(toolkit.PickItem(Level::City, "riva"), std::invalid_argument);
}

// Focus starts on the zone list. Moving to the control that already has focus raises nothing.
// Leaving a control raises LostFocus while that control still holds the focus. A button click
// raises Click without moving the focus.
TEST(MemoryToolkit, FocusMovesWithLostFocusOnlyWhenItChangesControl) {
    norvanta::memory::MemoryToolkit toolkit;
    EventLog log(toolkit);
    EXPECT_EQ(toolkit.Focused(), Control::ZoneList);
    toolkit.MoveFocus(Control::ZoneList);
    toolkit.MoveFocus(Control::FindButton);
    toolkit.ClickButton(Control::FindButton);
    toolkit.MoveFocus(Control::FindNextButton);
    EXPECT_THAT(log.events,
                ElementsAre("LostFocus zone (focus on zone)", "Click Find", "LostFocus Find (focus on Find)"));
    EXPECT_EQ(toolkit.Focused(), Control::FindNextButton);
}

// The hooks read the dialogs' texts in Italian, the messages' arguments in their places.
TEST(MemoryToolkit, DialogsGoToTheirHooksAndFailWithoutOne) {
    using norvanta::data::Message;
    // %1 in a message is replaced by its argument. In text, the argument is itself a message, so
    // it becomes "Testo di 2 righe".
    const Message prompt(NORVANTA_TEXT("test", "Immetti %1"), "la zona");
    const Message title = Message::Verbatim("Trova");
    const Message text(NORVANTA_TEXT("test", "Testo di %1"), Message(NORVANTA_TEXT("test", "%1 righe"), 2));
    const Message heading = NORVANTA_TEXT("test", "Titolo");
    norvanta::memory::MemoryToolkit toolkit;
    // With no hook installed, both dialogs throw std::logic_error.
    EXPECT_THROW(toolkit.InputBox(prompt, title), std::logic_error);
    EXPECT_THROW(toolkit.MsgBox(text, heading), std::logic_error);
    std::vector<std::string> seen;
    // The hooks receive the prompt or text first and the title second. seen stores the title
    // first, to show which argument is which.
    toolkit.OnInputBox([&](std::string_view prompt, std::string_view title) {
        seen.push_back(std::string(title) + ": " + std::string(prompt));
        return std::string("Roma");
    });
    toolkit.OnMsgBox([&](std::string_view text, std::string_view title) {
        seen.push_back(std::string(title) + ": " + std::string(text));
    });
    EXPECT_EQ(toolkit.InputBox(prompt, title), "Roma");
    toolkit.MsgBox(text, heading);
    EXPECT_THAT(seen, ElementsAre("Trova: Immetti la zona", "Titolo: Testo di 2 righe"));
}

// ClickButton accepts only the two buttons. A list or the search field is rejected with
// std::invalid_argument.
TEST(MemoryToolkit, ListsAndTheSearchFieldAreNotButtons) {
    norvanta::memory::MemoryToolkit toolkit;
    EXPECT_THROW(toolkit.ClickButton(Control::ZoneList), std::invalid_argument);
    EXPECT_THROW(toolkit.ClickButton(Control::SearchField), std::invalid_argument);
}

// Results are chosen by zero-based index: with two results, 1 is valid and 2 is not. Empty results
// still count as shown and carry the "none" text, but nothing can be chosen. Losing focus hides
// the results and keeps the typed text.
TEST(MemoryToolkit, SearchFieldOffersWhatItShowsUntilItLosesTheFocus) {
    using norvanta::data::Message;
    const Message abete = Message::Verbatim("Abete");
    const Message none = NORVANTA_TEXT("ui", "Nessun luogo trovato");
    norvanta::memory::MemoryToolkit toolkit;
    norvanta::memory::MemorySearchField& field = toolkit.Search();
    EventLog log(toolkit);
    // Moving from the zone list raises the first LostFocus in the expected list.
    toolkit.MoveFocus(Control::SearchField);
    toolkit.TypeSearch("ab");
    field.ShowResults({{abete, {}}, {Message::Verbatim("Abriola"), {}}}, none);
    toolkit.ChooseResult(1);
    EXPECT_THROW(toolkit.ChooseResult(2), std::invalid_argument);
    field.ShowResults({}, none);
    EXPECT_TRUE(field.ResultsShown());
    EXPECT_EQ(field.None(), "Nessun luogo trovato");
    EXPECT_THROW(toolkit.ChooseResult(0), std::invalid_argument);
    field.ShowResults({{abete, {}}}, none);
    // Leaving the search field raises LostFocus search and hides the results, so ChooseResult(0)
    // fails afterwards.
    toolkit.MoveFocus(Control::CityList);
    EXPECT_FALSE(field.ResultsShown());
    EXPECT_THROW(toolkit.ChooseResult(0), std::invalid_argument);
    EXPECT_EQ(field.Text(), "ab");
    EXPECT_THAT(log.events, ElementsAre("LostFocus zone (focus on zone)", "SearchEdited \"ab\"", "ResultChosen 1",
                                        "LostFocus search (focus on search)"));
}

}  // namespace
