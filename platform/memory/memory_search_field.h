// The search field held in memory, for tests and the scenario runner: its text and the list of results under it, in
// Italian.
#pragma once

#include "ui/toolkit.h"

#include <string>
#include <string_view>
#include <vector>

namespace norvanta::memory {

class MemorySearchField final : public ui::SearchField {
public:
    std::string Text() const override { return mText; }
    void ShowResults(const std::vector<ui::FoundResult>& results, const data::Message& none) override {
        mOpen = true;
        mLines.clear();
        for (const ui::FoundResult& result : results) mLines.push_back(ui::Worded(result, NoTranslation));
        mNone = none.Italian();
    }
    void HideResults() override {
        mOpen = false;
        mLines.clear();
    }
    bool ResultsShown() const override { return mOpen; }

    // The person's side: the text becomes text (the toolkit raises the edit).
    void Type(std::string_view text) { mText = text; }
    // What the open list offers to choose, with their bold parts; nothing while it is closed or says that nothing
    // was found.
    const std::vector<ui::ResultLine>& Lines() const { return mLines; }
    // The same as texts alone.
    std::vector<std::string> Results() const {
        std::vector<std::string> texts;
        for (const ui::ResultLine& line : mLines) texts.push_back(line.text);
        return texts;
    }
    // What the open list says when it has no result.
    const std::string& None() const { return mNone; }

private:
    static std::string NoTranslation(const std::string&, const std::string&) { return {}; }

    std::string mText;
    bool mOpen = false;
    std::vector<ui::ResultLine> mLines;
    std::string mNone;
};

}  // namespace norvanta::memory
