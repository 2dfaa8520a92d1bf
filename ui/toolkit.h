// The window toolkit as the main window's logic sees it. Two implementations honour it to the letter: the
// Qt one the program runs on, and an in-memory one for tests and the scenario runner.
//
// One thread. Events reach the window's handlers through FormEvents, one at a time, each running to its end;
// the one exception is the Change that a Text write raises, which runs inside the write, before it returns.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ui {

// The window's controls that take the focus, in tab order.
enum class Control { cmbZona, cmbRegione, cmbProvincia, cmbCitta, cmdTrova, cmdSuccessivo };

// The control's own name: "cmbZona", ..., "cmdSuccessivo".
std::string_view ControlName(Control Which);
// The control with that name, or nothing when no control of the window has it.
std::optional<Control> ControlNamed(std::string_view Name);
bool IsList(Control Which);

// An editable drop-down list whose items stay sorted (case-insensitive, equal items repeat).
class ComboBox {
public:
    virtual ~ComboBox() = default;
    // Removes all items and empties the text; raises no event.
    virtual void Clear() = 0;
    // Adds one item in its sorted place; raises no event and leaves the text as it is.
    virtual void AddItem(std::string_view Item) = 0;
    virtual std::string Text() const = 0;
    // Replaces the text, then raises exactly one Change before returning (also when the text is unchanged);
    // never a Click, also when the text equals an item.
    virtual void SetText(std::string_view Text) = 0;
};

// What the toolkit raises. Click on a list: the user picked an item and Text already holds it, with no Change.
// Change: the user edited the text, or the program wrote it. LostFocus: raised before the Click of the
// control that took the focus; never for a list's own popup or a modal dialog.
class FormEvents {
public:
    virtual ~FormEvents() = default;
    virtual void Click(Control Which) = 0;
    virtual void Change(Control Which) = 0;
    virtual void LostFocus(Control Which) = 0;
};

class Toolkit {
public:
    virtual ~Toolkit() = default;
    // Where events go from now on; the window connects itself once, when it is made.
    virtual void Connect(FormEvents& Handlers) = 0;
    // One of the four lists; a button here is a programming error (std::invalid_argument).
    virtual ComboBox& List(Control Which) = 0;
    // Makes the window visible; harmless when it already is.
    virtual void Show() = 0;
    // Modal; opens with an empty entry; returns the text entered, or an empty text when cancelled.
    virtual std::string InputBox(std::string_view Prompt, std::string_view Title) = 0;
    // Modal; OK button only, no icon; returns when closed.
    virtual void MsgBox(std::string_view Text, std::string_view Title) = 0;
};

}  // namespace ui
