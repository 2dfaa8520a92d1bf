/*
 * Stands in for the window system: each person's-side method sets state, then calls the matching
 * event on the connected window, if any. The four lists raise Change through callbacks made here.
 * The map is either a drawing of rectangles, whose clicks are settled here with ClickPrefers, or a
 * geo::ShownMap that names shapes, places dots and answers clicks itself. Background work is only
 * queued and runs when FinishBackgroundWork is called.
 */
#include "platform/memory/memory_toolkit.h"

#include <stdexcept>
#include <string>

namespace norvanta::memory {

MemoryToolkit::MemoryToolkit() {
    for (ui::Level level : data::kLevels) {
        // The callback reads mEvents at each write, so a window connected after construction still
        // gets Change for that level.
        mLists[data::Ordinal(level)] = std::make_unique<MemoryComboBox>([this, level] {
            if (mEvents != nullptr) mEvents->Change(level);
        });
    }
}

std::string MemoryToolkit::InputBox(const data::Message& prompt, const data::Message& title) {
    if (!mInputHook) throw std::logic_error("an input dialog opened and nobody is there to answer it");
    return mInputHook(prompt.Italian(), title.Italian());
}

void MemoryToolkit::MsgBox(const data::Message& text, const data::Message& title) {
    if (!mMessageHook) throw std::logic_error("a message box opened and nobody is there to read it");
    mMessageHook(text.Italian(), title.Italian());
}

ui::MapShapeNames MemoryToolkit::MapShapes() {
    if (mDrawnMap) return mDrawnMap->ShapeNames();
    ui::MapShapeNames names;
    for (const MemoryShape& shape : mShapes) names.shapes.push_back(shape.names);
    return names;
}

void MemoryToolkit::NameMapShapes(const std::vector<std::optional<ui::MapPlace>>& places) {
    if (mDrawnMap) return mDrawnMap->NameShapes(places);
    // A drawing's places pair one to one with mShapes, because ClickMap indexes both with the same
    // i.
    if (places.size() != mShapes.size()) throw std::invalid_argument("a place for each of the map's shapes");
    mShapePlaces = places;
}

ui::MapCoordinates MemoryToolkit::ShowPlacesOnMap(std::shared_ptr<const data::Places> places) {
    if (mDrawnMap) return mDrawnMap->ShowPlaces(std::move(places));
    // A drawing takes precedence, so the places get no coordinates; a dot map is built from these
    // places only when there is no map yet.
    if (!mShapes.empty()) return ui::MapCoordinates::None;
    mDrawnMap.emplace(std::make_shared<const geo::PlaceDots>(places), ui::kMapWidth, ui::kMapHeight);
    return mDrawnMap->ShowPlaces(std::move(places));
}

void MemoryToolkit::MarkOnMap(const ui::MapMark& mark) {
    // The mark is kept even without a shown map, so Marked answers for a drawing too.
    mMark = mark;
    if (mDrawnMap) mDrawnMap->Mark(mark);
}

void MemoryToolkit::UseBoundaryMap(std::shared_ptr<const geo::BoundaryMap> map) {
    mDrawnMap.emplace(std::move(map), ui::kMapWidth, ui::kMapHeight);
}

void MemoryToolkit::ClickMap(int x, int y) {
    if (mDrawnMap) {
        const std::optional<geo::MapTarget> target = mDrawnMap->TargetAt(x, y);
        if (!target || mEvents == nullptr) return;
        if (const auto* place = std::get_if<ui::MapPlace>(&*target)) return mEvents->MapClick(*place);
        return mEvents->MapDotClick(std::get<int>(*target));
    }
    // Among the shapes under the click that have a place, the first is taken outright and each
    // later one replaces it only if ClickPrefers favours it. Shapes whose place is empty are never
    // clicked.
    const std::optional<ui::MapPlace>* clicked = nullptr;
    double clickedArea = 0;
    for (std::size_t i = 0; i < mShapePlaces.size(); ++i) {
        const MemoryShape& shape = mShapes[i];
        const std::optional<ui::MapPlace>& place = mShapePlaces[i];
        const bool under =
            x >= shape.left && x < shape.left + shape.width && y >= shape.top && y < shape.top + shape.height;
        const double area = static_cast<double>(shape.width) * shape.height;
        if (under && place && (!clicked || ui::ClickPrefers(place->level, area, (*clicked)->level, clickedArea))) {
            clicked = &place;
            clickedArea = area;
        }
    }
    if (!clicked) return;
    if (mEvents != nullptr) mEvents->MapClick(**clicked);
}

void MemoryToolkit::InBackground(std::function<void()> work, std::function<void()> then) {
    mBackground.emplace_back(std::move(work), std::move(then));
}

int MemoryToolkit::FinishBackgroundWork() {
    int ran = 0;
    while (!mBackground.empty()) {
        // Taken off the queue before it runs, so a work or then that calls InBackground appends
        // behind it and still runs in this loop.
        auto [work, then] = std::move(mBackground.front());
        mBackground.erase(mBackground.begin());
        try {
            work();
        } catch (...) {  // as the contract says: a later event may try again
        }
        // Then runs even when work threw.
        then();
        ++ran;
    }
    return ran;
}

void MemoryToolkit::MoveFocus(ui::Control control) {
    if (control == mFocused) return;
    const ui::Control losing = mFocused;
    // The results close before LostFocus, so the window already sees them closed.
    if (losing == ui::Control::SearchField) mSearch.HideResults();
    if (mEvents != nullptr) mEvents->LostFocus(losing);
    mFocused = control;
}

void MemoryToolkit::PickItem(ui::Level level, std::string_view item) {
    List(level).Pick(item);
    if (mEvents != nullptr) mEvents->Click(ui::ListOf(level));
}

void MemoryToolkit::ClickButton(ui::Control button) {
    if (ui::LevelOf(button) || button == ui::Control::SearchField) throw std::invalid_argument("that is no button");
    if (mEvents != nullptr) mEvents->Click(button);
}

void MemoryToolkit::TypeSearch(std::string_view text) {
    mSearch.Type(text);
    if (mEvents != nullptr) mEvents->SearchEdited();
}

void MemoryToolkit::ChooseResult(int index) {
    // The index is checked against the offered results, which are empty while the list is closed
    // or says nothing was found.
    if (index < 0 || static_cast<std::size_t>(index) >= mSearch.Results().size())
        throw std::invalid_argument("the search field offers no result " + std::to_string(index + 1));
    if (mEvents != nullptr) mEvents->ResultChosen(index);
}

}  // namespace norvanta::memory
