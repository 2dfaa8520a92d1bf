/*
 * Keeps an editable drop-down list in memory as a multiset of (lower-cased text, text) pairs, so
 * walking it gives display order. Fill replaces the items and empties the text, SetText raises a
 * change on every write, and Pick sets the text silently after checking the item is held.
 */
#include "platform/memory/memory_combo_box.h"

#include "data/text.h"

#include <stdexcept>

namespace norvanta::memory {

// A multiset inserts an element after the equal ones already there, so repeats keep their order.
void MemoryComboBox::Fill(const data::ListItems& items) {
    mItems.clear();
    mText.clear();
    items.ForEach([&](int name) {
        const std::string_view item = items.Name(name);
        mItems.emplace(data::ToLower(item), item);
    });
}

void MemoryComboBox::SetText(std::string_view text) {
    mText = text;
    mRaiseChange();
}

std::vector<std::string> MemoryComboBox::Items() const {
    std::vector<std::string> shown;
    shown.reserve(mItems.size());
    for (const auto& [lower, item] : mItems) shown.push_back(item);
    return shown;
}

bool MemoryComboBox::Holds(std::string_view item) const {
    // Pairs compare the lower-cased text first, then the text itself, so if an equal item is held,
    // the first element not below this key is that item.
    const auto found = mItems.lower_bound({data::ToLower(item), std::string(item)});
    return found != mItems.end() && found->second == item;
}

void MemoryComboBox::Pick(std::string_view item) {
    if (!Holds(item)) throw std::invalid_argument("the list holds no item \"" + std::string(item) + "\"");
    mText = item;
}

}  // namespace norvanta::memory
