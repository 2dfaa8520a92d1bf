// The window toolkit held in memory: the four lists, the focus and the dialogs, with no screen. Tests and the
// scenario runner stand in for the person: they move the focus, pick items, type and click through the
// person's side below, and answer the dialogs through the hooks. Events go to the connected window; with none
// connected they are dropped.
#pragma once

#include "platform/memory/memory_combo_box.h"
#include "ui/toolkit.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ui {

class MemoryToolkit final : public Toolkit {
public:
    MemoryToolkit();

    void Connect(FormEvents& Handlers) override;
    MemoryComboBox& List(Control Which) override;
    void Show() override;
    // Asks the input hook; throws std::logic_error when there is none.
    std::string InputBox(std::string_view Prompt, std::string_view Title) override;
    // Tells the message hook; throws std::logic_error when there is none.
    void MsgBox(std::string_view Text, std::string_view Title) override;

    // The person's side.
    bool Shown() const { return mShown; }
    // The control with the focus; cmbZona when the window opens.
    Control Focused() const { return mFocused; }
    // The focus moves to Which: if Which does not have it, the control that has it gets LostFocus first.
    void MoveFocus(Control Which);
    // Picks the first item of list Which equal to Item: the text becomes Item, then Click (no Change). The
    // focus is left where it is. Throws std::invalid_argument when the list holds no such item.
    void PickItem(Control Which, std::string_view Item);
    // Clicks Button; the focus is left where it is.
    void ClickButton(Control Button);

    using InputHook = std::function<std::string(std::string_view Prompt, std::string_view Title)>;
    using MessageHook = std::function<void(std::string_view Text, std::string_view Title)>;
    // What the person does when an input dialog opens: the text returned is the answer ("" cancels).
    void OnInputBox(InputHook Answer) { mInputHook = std::move(Answer); }
    void OnMsgBox(MessageHook Read) { mMessageHook = std::move(Read); }

private:
    FormEvents* mHandlers = nullptr;
    std::array<std::unique_ptr<MemoryComboBox>, 4> mLists;
    bool mShown = false;
    Control mFocused = Control::cmbZona;
    InputHook mInputHook;
    MessageHook mMessageHook;
};

}  // namespace ui
