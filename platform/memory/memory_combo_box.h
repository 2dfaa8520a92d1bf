// An editable sorted drop-down list held in memory, for tests and the scenario runner. It keeps its items in
// the order a person would see them: by the lower-cased text, then by code unit; equal items repeat, each
// after those added before it.
#pragma once

#include "ui/toolkit.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {

class MemoryComboBox final : public ComboBox {
public:
    // RaiseChange is called once for every Text write, before the write returns.
    explicit MemoryComboBox(std::function<void()> RaiseChange);

    void Clear() override;
    void AddItem(std::string_view Item) override;
    std::string Text() const override;
    void SetText(std::string_view Text) override;

    // The items in display order.
    std::vector<std::string> Items() const;
    bool Holds(std::string_view Item) const;
    // A person's pick: the text becomes Item and nothing is raised (the toolkit raises the Click).
    // Throws std::invalid_argument when the list holds no item equal to Item.
    void Pick(std::string_view Item);

private:
    std::function<void()> mRaiseChange;
    std::multiset<std::pair<std::string, std::string>> mItems;  // (lower-cased text, text)
    std::string mText;
};

}  // namespace ui
