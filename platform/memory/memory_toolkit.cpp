#include "platform/memory/memory_toolkit.h"

#include <stdexcept>
#include <string>

namespace norvanta::memory {

MemoryToolkit::MemoryToolkit() {
    for (ui::Level level : data::kLevels) {
        mLists[data::Ordinal(level)] = std::make_unique<MemoryComboBox>([this, level] {
            if (mEvents != nullptr) mEvents->Change(level);
        });
    }
}

std::string MemoryToolkit::InputBox(std::string_view prompt, std::string_view title) {
    if (!mInputHook) throw std::logic_error("an input dialog opened and nobody is there to answer it");
    return mInputHook(prompt, title);
}

void MemoryToolkit::MsgBox(std::string_view text, std::string_view title) {
    if (!mMessageHook) throw std::logic_error("a message box opened and nobody is there to read it");
    mMessageHook(text, title);
}

void MemoryToolkit::MoveFocus(ui::Control control) {
    if (control == mFocused) return;
    const ui::Control losing = mFocused;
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
    if (index < 0 || static_cast<std::size_t>(index) >= mSearch.Results().size())
        throw std::invalid_argument("the search field offers no result " + std::to_string(index + 1));
    if (mEvents != nullptr) mEvents->ResultChosen(index);
}

}  // namespace norvanta::memory
