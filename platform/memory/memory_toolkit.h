// The window toolkit held in memory: the four lists, the focus, the dialogs and a map of rectangles, a boundary file's
// or the places' dots, with no screen. It speaks Italian, the language the texts are written in.
// Tests and the scenario runner stand in for the person: they move the focus, pick items, type and click through
// the person's side below, and answer the dialogs through the hooks. Events go to the connected window; with none
// connected they are dropped.
#pragma once

#include "platform/geo/shown_map.h"
#include "platform/memory/memory_combo_box.h"
#include "platform/memory/memory_search_field.h"
#include "ui/toolkit.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvanta::memory {

// A shape of the map's drawing: a rectangle in the map's pixels and the names the drawing gives it.
struct MemoryShape {
    std::vector<std::string> names;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

class MemoryToolkit final : public ui::Toolkit {
public:
    MemoryToolkit();

    void Connect(ui::WindowEvents& events) override { mEvents = &events; }
    MemoryComboBox& List(ui::Level level) override { return *mLists[data::Ordinal(level)]; }
    MemorySearchField& Search() override { return mSearch; }
    void Focus(ui::Control control) override { MoveFocus(control); }
    void Show() override { mShown = true; }
    // Asks the input hook; throws std::logic_error when there is none.
    std::string InputBox(const data::Message& prompt, const data::Message& title) override;
    // Tells the message hook; throws std::logic_error when there is none.
    void MsgBox(const data::Message& text, const data::Message& title) override;
    ui::MapShapeNames MapShapes() override;
    void NameMapShapes(const std::vector<std::optional<ui::MapPlace>>& places) override;
    // The places' dots are the map where there is neither drawing nor boundary file.
    ui::MapCoordinates ShowPlacesOnMap(std::shared_ptr<const data::Places> places) override;
    void MarkOnMap(const ui::MapMark& mark) override;
    // Keeps both until FinishBackgroundWork.
    void InBackground(std::function<void()> work, std::function<void()> then) override;

    // The work given to InBackground, and what follows it, as another thread and the event loop would run them:
    // each work in turn, what it throws dropped, then what follows it. Returns how many ran.
    int FinishBackgroundWork();

    // The map is a drawing of these shapes (none at first: no drawing). Before the window opens.
    void DrawMap(std::vector<MemoryShape> shapes) { mShapes = std::move(shapes); }
    // The map is this boundary file's, shown in an area of ui::kMapWidth by ui::kMapHeight pixels, in place of any
    // drawing. Before the window opens.
    void UseBoundaryMap(std::shared_ptr<const geo::BoundaryMap> map);
    // The map drawn by the window, a boundary file's or the places' dots, as shown; null for a drawing or none.
    const geo::ShownMap* DrawnMap() const { return mDrawnMap ? &*mDrawnMap : nullptr; }

    // The person's side.
    bool Shown() const { return mShown; }
    // The control with the focus; the zone list when the window opens.
    ui::Control Focused() const { return mFocused; }
    // The focus moves to control: if it does not have it, the control that has it gets LostFocus first. The search
    // field's list of results closes as the field loses the focus.
    void MoveFocus(ui::Control control);
    // Picks the first item of the level's list equal to item: the text becomes item, then Click (no Change). The
    // focus is left where it is. Throws std::invalid_argument when the list holds no such item.
    void PickItem(ui::Level level, std::string_view item);
    // Clicks a button; the focus is left where it is. Throws std::invalid_argument for a list or the search field.
    void ClickButton(ui::Control button);
    // Types text into the search field, all at once: the field's text becomes text, then the edit is raised. The
    // focus is left where it is.
    void TypeSearch(std::string_view text);
    // Chooses the result at index (from 0) of those the search field's list offers, as Return on it does. Throws
    // std::invalid_argument when the list offers no such result.
    void ChooseResult(int index);
    // Clicks the map at x, y (in the area's pixels): on a named shape or feature, MapClick of the place the click
    // prefers (ui::ClickPrefers); on a dot or a pin, MapDotClick of its place (geo::ShownMap::TargetAt); elsewhere
    // nothing. The focus is left where it is.
    void ClickMap(int x, int y);
    // What the map marks (ui::MapMark::Named); nothing when it marks nothing.
    std::optional<ui::MapPlace> Marked() const { return mMark.Named(); }

    using InputHook = std::function<std::string(std::string_view prompt, std::string_view title)>;
    using MessageHook = std::function<void(std::string_view text, std::string_view title)>;
    // What the person does when an input dialog opens: the text returned is the answer ("" cancels).
    void OnInputBox(InputHook answer) { mInputHook = std::move(answer); }
    void OnMsgBox(MessageHook read) { mMessageHook = std::move(read); }

private:
    ui::WindowEvents* mEvents = nullptr;
    std::array<std::unique_ptr<MemoryComboBox>, 4> mLists;
    MemorySearchField mSearch;
    bool mShown = false;
    ui::Control mFocused = ui::Control::ZoneList;
    InputHook mInputHook;
    MessageHook mMessageHook;
    std::vector<MemoryShape> mShapes;
    std::vector<std::optional<ui::MapPlace>> mShapePlaces;  // of each shape, once the window has named them
    ui::MapMark mMark;
    std::optional<geo::ShownMap> mDrawnMap;
    std::vector<std::pair<std::function<void()>, std::function<void()>>> mBackground;  // work, then
};

}  // namespace norvanta::memory
