// The search field held in memory, for tests and the scenario runner: its text and the list of results under it.
#pragma once

#include "ui/toolkit.h"

#include <string>
#include <string_view>
#include <vector>

namespace norvanta::memory {

class MemorySearchField final : public ui::SearchField {
public:
    std::string Text() const override { return mText; }
    void ShowResults(const std::vector<std::string>& results, std::string_view none) override {
        mOpen = true;
        mResults = results;
        mNone = none;
    }
    void HideResults() override {
        mOpen = false;
        mResults.clear();
    }

    // The person's side: the text becomes text (the toolkit raises the edit).
    void Type(std::string_view text) { mText = text; }
    bool Open() const { return mOpen; }
    // What the open list offers to choose; nothing while it is closed or says that nothing was found.
    const std::vector<std::string>& Results() const { return mResults; }
    // What the open list says when it has no result.
    const std::string& None() const { return mNone; }

private:
    std::string mText;
    bool mOpen = false;
    std::vector<std::string> mResults;
    std::string mNone;
};

}  // namespace norvanta::memory
