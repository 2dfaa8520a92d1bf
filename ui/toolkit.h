// The window toolkit as the main window's logic sees it. Two implementations honour it to the letter: the Qt one
// the program runs on, and an in-memory one for tests and the scenario runner.
//
// One thread, the window's (only the work given to InBackground runs on another, and touches no control). Events reach
// the window through WindowEvents, one at a time, each running to its end; the one exception is the Change that a
// text write raises, which runs inside the write, before it returns.
#pragma once

#include "data/level.h"
#include "data/list_items.h"
#include "data/message.h"
#include "data/text.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvanta::ui {

using data::Level;

// The window's controls that take the focus, in tab order: the four lists, zone to city, the buttons, then the
// search field beside the Find buttons (so Shift+Tab from the zone list reaches it).
enum class Control { ZoneList, RegionList, ProvinceList, CityList, FindButton, FindNextButton, SearchField };

inline constexpr std::array<Control, 7> kControls{Control::ZoneList,   Control::RegionList, Control::ProvinceList,
                                                  Control::CityList,   Control::FindButton, Control::FindNextButton,
                                                  Control::SearchField};

constexpr Control ListOf(Level level) { return static_cast<Control>(level); }
// The level of a list; nothing for a button or the search field.
constexpr std::optional<Level> LevelOf(Control control) {
    if (control > Control::CityList) return std::nullopt;
    return static_cast<Level>(control);
}

// The map's area in the window, in pixels: both toolkits draw and click the map in it.
inline constexpr int kMapWidth = 500;
inline constexpr int kMapHeight = 454;

// A place the map can have a shape for: a zone, a region or a province, by its name as its list shows it.
struct MapPlace {
    Level level;
    std::string name;
    friend bool operator==(const MapPlace&, const MapPlace&) = default;
};

// The names of the map's shapes. A drawing gives each shape the names it has, the one a person set on purpose first.
// A boundary file gives each feature the text of each of its properties, one for each of `properties` in their
// order (empty where the feature has none): which property names the places is worked out from the places.
struct MapShapeNames {
    std::vector<std::vector<std::string>> shapes;
    std::vector<std::string> properties;  // a boundary file's; none for a drawing
};

// What a map can show of where the places are: nothing (a drawing, a picture, a boundary file in a plane of its own,
// or places without coordinates), a pin on the marked city (a boundary file in degrees), or that and a dot for each
// place (no map file: the places' coordinates are the map).
enum class MapCoordinates { None, Pin, PinAndDots };

// What the map marks after an event, worked out from the lists' texts and set only where the map can show it.
struct MapMark {
    // The places of a zone, a region or a province: positions first to end - 1 of its level's index.
    struct Places {
        MapPlace place;
        int first = 0;
        int end = 0;
        friend bool operator==(const Places&, const Places&) = default;
    };
    // The place of a city, by its row; the map pins it where its coordinates lie.
    struct City {
        int row = 0;
        std::string name;
        friend bool operator==(const City&, const City&) = default;
    };

    std::optional<MapPlace> shape;  // the deepest zone, region or province the lists show that has a shape
    std::optional<Places> places;   // on a map of dots: the deepest zone, region or province the lists show
    std::optional<City> city;       // the place the lists show, city included, when the map can pin it

    // What a person is told is marked: the city when it is pinned, else the shape's place or the places' place;
    // nothing when nothing is marked.
    std::optional<MapPlace> Named() const {
        if (city) return MapPlace{Level::City, city->name};
        return Around();
    }
    // The shape's place or the places' place; nothing when neither is marked.
    std::optional<MapPlace> Around() const {
        if (shape) return shape;
        if (places) return places->place;
        return std::nullopt;
    }
    friend bool operator==(const MapMark&, const MapMark&) = default;
};

// Of two named shapes under the pointer, whether a click prefers the first: the narrower level's (a province before
// its region, a region before its zone), and of one level the smaller, by the area each covers.
constexpr bool ClickPrefers(Level level, double area, Level otherLevel, double otherArea) {
    return level != otherLevel ? level > otherLevel : area < otherArea;
}

// An editable drop-down list whose items stay sorted (case-insensitive; equal items repeat, in the order they were
// added).
class ComboBox {
public:
    virtual ~ComboBox() = default;
    // Removes all items and empties the text, then adds the items in the order given, each in its sorted place;
    // raises no event. No items (a default ListItems) just empties the list.
    virtual void Fill(const data::ListItems& items) = 0;
    virtual std::string Text() const = 0;
    // Replaces the text, then raises exactly one Change before returning (also when the text is unchanged);
    // never a Click, also when the text equals an item.
    virtual void SetText(std::string_view text) = 0;
};

// A result as the search field lists it: its text, and the parts of it that show why it was found, to be set in
// bold (in bytes, ascending and apart).
struct ResultLine {
    std::string text;
    std::vector<data::TextSpan> bold;
    bool operator==(const ResultLine&) const = default;
};

// A result as the window hands it to the search field, before it is put into words: a city's names as they are, or
// an upper level's as "%1 (regione)" with the names for %1; the bold parts are in the bytes of the names.
struct FoundResult {
    data::Message text;
    std::vector<data::TextSpan> bold;
};

// The result in the words translate gives (data::Message::Words), its bold parts moved to where the names stand in
// them; none bold when the words leave the names out.
ResultLine Worded(const FoundResult& result, const data::Message::Translate& translate);

// The search field beside the Find buttons, and the list of results that opens above it. Up and Down move the highlight
// in the list, Return or a click on a result chooses it (Return with none highlighted chooses the first), and the list
// closes when a result is chosen, on Escape (a second Escape empties the field) and when the field loses the focus.
class SearchField {
public:
    virtual ~SearchField() = default;
    // The text in the field.
    virtual std::string Text() const = 0;
    // Opens the list of results under the field, or refills it: the results, none highlighted, or, when there is
    // none, `none` on a line of its own that cannot be chosen.
    virtual void ShowResults(const std::vector<FoundResult>& results, const data::Message& none) = 0;
    // Closes the list; harmless when it is closed.
    virtual void HideResults() = 0;
    // Whether the list is open (a person closes it too: Escape, the focus going elsewhere).
    virtual bool ResultsShown() const = 0;
};

// What the toolkit raises. Click: a person picked an item of a list (its text already holds it, and no Change
// comes with it) or clicked a button. Change: a person edited a list's text, or the program wrote it.
// LostFocus: raised before the Click of the control that took the focus; never for a list's own popup or a
// modal dialog. SearchEdited: a person changed the search field's text (a key, the clear button, Escape).
// ResultChosen: a person chose one of the results the search field shows, counted from 0.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    virtual void Click(Control control) = 0;
    virtual void Change(Level list) = 0;
    virtual void LostFocus(Control control) = 0;
    virtual void SearchEdited() = 0;
    virtual void ResultChosen(int result) = 0;
    // A person clicked a shape of place on the map (which takes no focus).
    virtual void MapClick(const MapPlace& place) = 0;
    // A person clicked the dot or the pin of the place of row on the map.
    virtual void MapDotClick(int row) = 0;
};

// The texts a person reads come as messages, which each toolkit puts into the words of the language it speaks.
class Toolkit {
public:
    virtual ~Toolkit() = default;
    // Where events go from now on; the window connects itself once, when it is made.
    virtual void Connect(WindowEvents& events) = 0;
    virtual ComboBox& List(Level level) = 0;
    virtual SearchField& Search() = 0;
    // Moves the keyboard focus to control as a person would: the control that had it, when another, gets LostFocus.
    virtual void Focus(Control control) = 0;
    // Makes the window visible; harmless when it already is.
    virtual void Show() = 0;
    // Runs work off the window's thread, then `then` on it, as the next event, once work has returned or thrown
    // (what it throws is dropped: a later event may try again). Returns at once. Neither runs when the toolkit is
    // gone first; where no thread can be started, both run here before it returns.
    virtual void InBackground(std::function<void()> work, std::function<void()> then) = 0;
    // Modal; opens with an empty entry; returns the text entered, or an empty text when cancelled.
    virtual std::string InputBox(const data::Message& prompt, const data::Message& title) = 0;
    // Modal; OK button only, no icon; returns when closed.
    virtual void MsgBox(const data::Message& text, const data::Message& title) = 0;

    // The map's named shapes, as its drawing or its boundary file names them (see MapShapeNames). None when the map is
    // a picture or there is none. Known once the window has been shown.
    virtual MapShapeNames MapShapes() = 0;
    // The place each of those shapes stands for, in their order, nothing for a shape that names none. From then on a
    // click on a shape raises MapClick with its place, and the pointer over it shows the place's name.
    virtual void NameMapShapes(const std::vector<std::optional<MapPlace>>& places) = 0;
    // Gives the map the places, which it keeps, and returns what it can show of where they are. With dots, a click on
    // a place's dot raises MapDotClick with its row and the pointer over it shows the place's names. Once, after
    // NameMapShapes; not called for places without coordinates.
    virtual MapCoordinates ShowPlacesOnMap(std::shared_ptr<const data::Places> places) = 0;
    // Marks what mark says on the map; the mark before goes. A map that zooms (a boundary file's, or the places'
    // dots) shows the mark large, its shape, its places' dots and its pin filling the area, or, with nothing marked,
    // the whole map, also when the same was marked already.
    virtual void MarkOnMap(const MapMark& mark) = 0;
};

}  // namespace norvanta::ui
