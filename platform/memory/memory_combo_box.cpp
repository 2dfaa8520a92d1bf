#include "platform/memory/memory_combo_box.h"

#include "data/text.h"

#include <stdexcept>

namespace ui {

MemoryComboBox::MemoryComboBox(std::function<void()> RaiseChange) : mRaiseChange(std::move(RaiseChange)) {}

void MemoryComboBox::Clear()
{
    mItems.clear();
    mText.clear();
}

void MemoryComboBox::AddItem(std::string_view Item)
{
    // A multiset inserts an equal element after the equal ones already there, so repeats keep their order.
    mItems.emplace(norvanta::ToLower(Item), std::string(Item));
}

std::string MemoryComboBox::Text() const
{
    return mText;
}

void MemoryComboBox::SetText(std::string_view Text)
{
    mText = Text;
    mRaiseChange();
}

std::vector<std::string> MemoryComboBox::Items() const
{
    std::vector<std::string> Shown;
    Shown.reserve(mItems.size());
    for (const auto& [Lower, Item] : mItems)
        Shown.push_back(Item);
    return Shown;
}

bool MemoryComboBox::Holds(std::string_view Item) const
{
    const auto Found = mItems.lower_bound({norvanta::ToLower(Item), std::string(Item)});
    return Found != mItems.end() && Found->second == Item;
}

void MemoryComboBox::Pick(std::string_view Item)
{
    if (!Holds(Item))
        throw std::invalid_argument("the list holds no item \"" + std::string(Item) + "\"");
    mText = Item;
}

}  // namespace ui
