// An editable sorted drop-down list held in memory, for tests and the scenario runner. It keeps its items in the
// order a person would see them: by the lower-cased text, then by code unit; equal items repeat, each after those
// added before it.
#pragma once

#include "ui/toolkit.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace norvanta::memory {

class MemoryComboBox final : public ui::ComboBox {
public:
    // raiseChange is called once for every text write, before the write returns.
    explicit MemoryComboBox(std::function<void()> raiseChange) : mRaiseChange(std::move(raiseChange)) {}

    void Fill(const data::ListItems& items) override;
    std::string Text() const override { return mText; }
    void SetText(std::string_view text) override;

    // The items in display order.
    std::vector<std::string> Items() const;
    bool Holds(std::string_view item) const;
    // A person's pick: the text becomes item and nothing is raised (the toolkit raises the Click).
    // Throws std::invalid_argument when the list holds no item equal to item.
    void Pick(std::string_view item);

private:
    std::function<void()> mRaiseChange;
    std::multiset<std::pair<std::string, std::string>> mItems;  // (lower-cased text, text)
    std::string mText;
};

}  // namespace norvanta::memory
