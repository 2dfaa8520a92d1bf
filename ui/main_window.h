// The program's only window: four lists, zone to city, and the two buttons Find and Find next, over the places.
//
// Flow: Open fills the four lists with every name of every level, shows the window, and learns which places the
// map has shapes for. From then on every event comes from the toolkit. A pick in a list narrows the lists below it
// to the names that belong to the picked one and writes the names above it (cascade.cpp); a click on a shape of the
// map does what a pick of its place does; a hand edit of a list rebuilds that level from the one above it; Find and
// Find next (find.cpp) search the level of the list left last and show each hit much as a pick. The search field
// (search.cpp) shows the places and names that hold what is typed, and choosing one shows it as a pick does, then
// puts the focus in its list. Every text the program writes is written muted: the Change that the write raises does
// nothing. After each event the map marks the deepest place the lists show that it has a shape for, or whose places'
// dots it draws, and pins the city they show where it can (map_mark.cpp); a click on a place's dot shows that place
// as the search field shows a chosen place.
#pragma once

#include "data/level.h"
#include "data/place_search.h"
#include "data/places.h"
#include "data/substring_finder.h"
#include "ui/level_texts.h"
#include "ui/toolkit.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace norvanta::ui {

class MainWindow : private WindowEvents {
public:
    // The window connects itself to the toolkit's events; the toolkit must outlive it. The lists share the places.
    MainWindow(Toolkit& toolkit, std::shared_ptr<const data::Places> places);

    // Fills the four lists with every name of every level, all texts empty, shows the window, and names the map's
    // shapes after their places.
    void Open();

private:
    void Click(Control control) override;
    void Change(Level list) override;
    void LostFocus(Control control) override;
    void SearchEdited() override;
    void ResultChosen(int result) override;
    void MapClick(const MapPlace& place) override;
    void MapDotClick(int row) override;

    // cascade.cpp
    void OnEdited(Level level);
    // What a pick of the list's text shows: the names below it and, written, the names above it.
    void ShowPick(Level level);

    // map_mark.cpp
    // Tells the toolkit which place each of the map's shapes stands for, and keeps the places that have one.
    void NameMapShapes();
    // What the map can show of what the lists show: the deepest zone, region or province with a shape, with places
    // when the map draws dots, and the city when the map pins it and it has coordinates.
    MapMark MarkToShow() const;
    // The first row whose four names the lists show and which has coordinates; nothing when there is none.
    std::optional<int> CityShown() const;
    // Marks that on the map.
    void ShowMark();

    // find.cpp
    void OnFind();
    void OnFindNext();
    // Writes the name at a position of the level's index into its list, then shows it much as a pick.
    void ShowHit(Level level, int position);

    // search.cpp
    // Shows a chosen result: an upper level's name as a pick of it, a place as a pick of its province with its
    // own names written above and its city's name written into the city list.
    void ShowResult(const data::SearchResult& result);

    // Fills the four lists with every name of every level, as a walk of the whole zone index gives them.
    void FillAllLists();
    // Fills the lists below `level` with the names of the rows of runs firstRun to endRun - 1 of its own index (no
    // runs: empties them); nothing below the city.
    void FillBelow(Level level, int firstRun, int endRun);
    // Writes the names of the levels above `level` of the row into their lists, zone first.
    void WriteAbove(Level level, int row);
    // Writes text into the level's list with its mute raised, so the Change the write raises does nothing.
    void WriteMuted(Level level, std::string_view text);

    // One level of the window: its list, its mute and what it says when searched.
    struct LevelView {
        ComboBox* list;
        const LevelTexts* texts;
        bool muted = false;
    };
    LevelView& View(Level level) { return mLevels[data::Ordinal(level)]; }
    ComboBox& List(Level level) { return *View(level).list; }

    // A Find that got an answer: its level and text, and where Find next goes on from.
    struct Search {
        Level level;
        std::string text;
        data::SubstringFinder finder;
    };

    Toolkit& mToolkit;
    std::shared_ptr<const data::Places> mPlaces;
    std::array<LevelView, 4> mLevels;
    // The list the focus left last; nothing before any and after the focus left Find (Find next leaves it as it
    // is). Find searches this level.
    std::optional<Level> mLastListLeft;
    std::optional<Search> mSearch;
    std::vector<data::SearchResult> mResults;  // those the search field shows, or showed last
    bool mSearchAwaited = false;               // the search's index is being waited for off the window's thread
    // The names of the zones, regions and provinces the map has shapes for, by level, and what the map shows of
    // where the places are.
    std::array<std::unordered_set<std::string>, 3> mShaped;
    MapCoordinates mMapCoordinates = MapCoordinates::None;
};

}  // namespace norvanta::ui
