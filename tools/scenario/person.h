// A person at the window, as the scenario runner drives one: the same actions on either toolkit. The memory
// toolkit's person raises the contract's events directly; the Qt person sends real mouse and keyboard events.
#pragma once

#include "platform/geo/shown_map.h"
#include "ui/toolkit.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvanta::scenario {

using data::Level;

// What one list shows: its text and its items (in the list's own order).
struct ListView {
    std::string text;
    std::vector<std::string> items;
};

// Where a person's dialogs are reported, as they open: an input dialog with its title, prompt and the answer
// given (nothing when cancelled), and a message box with its title and text.
struct DialogLog {
    std::function<void(std::string_view title, std::string_view prompt, const std::optional<std::string>& answer)>
        input;
    std::function<void(std::string_view title, std::string_view text)> message;
};

// Thrown for an action a person cannot do (picking an item the list does not hold, an input dialog with no
// answer queued); the runner reports it as a scenario error.
struct ActionError {
    std::string what;
};

class Person {
public:
    virtual ~Person() = default;
    // Focus moves to the list, then the person picks its first item equal to name.
    virtual void Pick(Level list, std::string_view name) = 0;
    // Focus moves to the list, then each character (code point) of text is typed at the end of its text.
    virtual void Type(Level list, std::string_view text) = 0;
    // Focus moves to control: the control that had it gets LostFocus first.
    virtual void Focus(ui::Control control) = 0;
    // Focus moves to the button, then it is clicked.
    virtual void ClickButton(ui::Control button) = 0;
    // Focus moves to the search field, and its text becomes text. Returns the results its list then offers (none
    // when it shows no list, or says that nothing was found), once the search's index is made.
    virtual std::vector<std::string> Search(std::string_view text) = 0;
    // What the search field's list offers, with the parts of each shown in bold; none when it shows no list, or says
    // that nothing was found.
    virtual std::vector<ui::ResultLine> Offered() = 0;
    // Chooses the result at index (from 0) of those the search field's list offers, as Return on it does.
    virtual void Choose(int index) = 0;
    // The next input dialog is answered with answer and OK, or cancelled when there is none.
    virtual void QueueAnswer(std::optional<std::string> answer) = 0;
    virtual ListView Look(Level list) = 0;
    // Clicks the map at x, y, in the map's pixels.
    virtual void ClickMap(int x, int y) = 0;
    // The place the map marks; nothing when it marks none.
    virtual std::optional<ui::MapPlace> Marked() = 0;
    // The map the window draws itself, a boundary file's or the places' dots, as it shows it; null for a drawing, a
    // picture or none.
    virtual const geo::ShownMap* DrawnMap() = 0;
};

}  // namespace norvanta::scenario
