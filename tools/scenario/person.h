// A person at the window, as the scenario runner drives one: the same actions on either toolkit. The memory
// toolkit's person raises the contract's events directly; the Qt person sends real mouse and keyboard events.
#pragma once

#include "ui/toolkit.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {

// What one list shows: its text and its items (in the list's own order).
struct ListView {
    std::string Text;
    std::vector<std::string> Items;
};

// Where a person's dialogs are reported, as they open: an input dialog with its title, prompt and the answer
// given (nothing when cancelled), and a message box with its title and text.
struct DialogLog {
    std::function<void(std::string_view Title, std::string_view Prompt, const std::optional<std::string>& Answer)> Input;
    std::function<void(std::string_view Title, std::string_view Text)> Message;
};

// Thrown for an action a person cannot do (picking an item the list does not hold, an input dialog with no
// answer queued); the runner reports it as a scenario error.
struct ActionError {
    std::string What;
};

class Person {
public:
    virtual ~Person() = default;
    // Focus moves to List, then the person picks the first item equal to Name.
    virtual void Pick(ui::Control List, std::string_view Name) = 0;
    // Focus moves to List, then each character (code point) of Text is typed at the end of its text.
    virtual void Type(ui::Control List, std::string_view Text) = 0;
    // Focus moves to Which: the control that had it gets LostFocus first.
    virtual void Focus(ui::Control Which) = 0;
    // Focus moves to Button, then it is clicked.
    virtual void ClickButton(ui::Control Button) = 0;
    // The next input dialog is answered with Answer and OK, or cancelled when there is none.
    virtual void QueueAnswer(std::optional<std::string> Answer) = 0;
    virtual ListView Look(ui::Control List) = 0;
};

}  // namespace scenario
