#include "platform/memory/memory_toolkit.h"

#include <stdexcept>
#include <string>

namespace ui {

namespace {

size_t ListSlot(Control Which)
{
    if (!IsList(Which))
        throw std::invalid_argument(std::string(ControlName(Which)) + " is not a list");
    return static_cast<size_t>(Which);
}

}  // namespace

MemoryToolkit::MemoryToolkit()
{
    for (Control Which : {Control::cmbZona, Control::cmbRegione, Control::cmbProvincia, Control::cmbCitta}) {
        mLists[ListSlot(Which)] = std::make_unique<MemoryComboBox>([this, Which] {
            if (mHandlers != nullptr)
                mHandlers->Change(Which);
        });
    }
}

void MemoryToolkit::Connect(FormEvents& Handlers)
{
    mHandlers = &Handlers;
}

MemoryComboBox& MemoryToolkit::List(Control Which)
{
    return *mLists[ListSlot(Which)];
}

void MemoryToolkit::Show()
{
    mShown = true;
}

std::string MemoryToolkit::InputBox(std::string_view Prompt, std::string_view Title)
{
    if (!mInputHook)
        throw std::logic_error("an input dialog opened and nobody is there to answer it");
    return mInputHook(Prompt, Title);
}

void MemoryToolkit::MsgBox(std::string_view Text, std::string_view Title)
{
    if (!mMessageHook)
        throw std::logic_error("a message box opened and nobody is there to read it");
    mMessageHook(Text, Title);
}

void MemoryToolkit::MoveFocus(Control Which)
{
    if (Which == mFocused)
        return;
    const Control Losing = mFocused;
    if (mHandlers != nullptr)
        mHandlers->LostFocus(Losing);
    mFocused = Which;
}

void MemoryToolkit::PickItem(Control Which, std::string_view Item)
{
    List(Which).Pick(Item);
    if (mHandlers != nullptr)
        mHandlers->Click(Which);
}

void MemoryToolkit::ClickButton(Control Button)
{
    if (IsList(Button))
        throw std::invalid_argument(std::string(ControlName(Button)) + " is not a button");
    if (mHandlers != nullptr)
        mHandlers->Click(Button);
}

}  // namespace ui
