// The memory stage: the in-memory toolkit, and a person at it who raises the toolkit's events directly.
#include "data/text.h"
#include "platform/memory/memory_toolkit.h"
#include "tools/scenario/stage.h"
#include "tools/scenario/vocabulary.h"

#include <deque>

namespace norvanta::scenario {

namespace {

using ui::Control;

// text split into its characters, as UTF-8 reads them.
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> characters;
    for (std::size_t start = 0, at = 0; at < text.size(); start = at) {
        data::NextCodePoint(text, at);
        characters.push_back(text.substr(start, at - start));
    }
    return characters;
}

class MemoryPerson final : public Person {
public:
    MemoryPerson(memory::MemoryToolkit& window, DialogLog log) : mWindow(window), mLog(std::move(log)) {
        mWindow.OnInputBox([this](std::string_view prompt, std::string_view title) { return Answer(prompt, title); });
        mWindow.OnMsgBox([this](std::string_view text, std::string_view title) { mLog.message(title, text); });
    }

    void Pick(Level list, std::string_view name) override {
        if (!mWindow.List(list).Holds(name))
            throw ActionError{std::string(WordFor(ui::ListOf(list))) + " has no item \"" + std::string(name) + "\""};
        mWindow.MoveFocus(ui::ListOf(list));
        mWindow.PickItem(list, name);
    }

    // Each keystroke appends one character to the text as it stands then, which the Change it raises may have
    // emptied.
    void Type(Level list, std::string_view text) override {
        mWindow.MoveFocus(ui::ListOf(list));
        memory::MemoryComboBox& box = mWindow.List(list);
        for (std::string_view character : Characters(text)) box.SetText(box.Text() + std::string(character));
    }

    void Focus(Control control) override { mWindow.MoveFocus(control); }

    void ClickButton(Control button) override {
        mWindow.MoveFocus(button);
        mWindow.ClickButton(button);
    }

    // The search's index is made as the work given to the background would make it, once the text is typed.
    std::vector<std::string> Search(std::string_view text) override {
        mWindow.MoveFocus(Control::SearchField);
        mWindow.TypeSearch(text);
        mWindow.FinishBackgroundWork();
        return mWindow.Search().Results();
    }

    std::vector<ui::ResultLine> Offered() override { return mWindow.Search().Lines(); }

    void Choose(int index) override {
        if (index < 0 || static_cast<std::size_t>(index) >= mWindow.Search().Results().size())
            throw ActionError{"the search field offers no result " + std::to_string(index + 1)};
        mWindow.ChooseResult(index);
    }

    void QueueAnswer(std::optional<std::string> text) override { mAnswers.push_back(std::move(text)); }

    ListView Look(Level list) override {
        const memory::MemoryComboBox& box = mWindow.List(list);
        return {box.Text(), box.Items()};
    }

    void ClickMap(int x, int y) override { mWindow.ClickMap(x, y); }
    std::optional<ui::MapPlace> Marked() override { return mWindow.Marked(); }
    const geo::ShownMap* DrawnMap() override { return mWindow.DrawnMap(); }

private:
    std::string Answer(std::string_view prompt, std::string_view title) {
        if (mAnswers.empty()) throw ActionError{"an input dialog opened with no answer queued"};
        const std::optional<std::string> given = std::move(mAnswers.front());
        mAnswers.pop_front();
        mLog.input(title, prompt, given);
        return given.value_or("");
    }

    memory::MemoryToolkit& mWindow;
    DialogLog mLog;
    std::deque<std::optional<std::string>> mAnswers;
};

class MemoryStage final : public Stage {
public:
    explicit MemoryStage(DialogLog log) : mPerson(mToolkit, std::move(log)) {}
    void Learn(const std::shared_ptr<const data::Places>&) override {}  // the in-memory lists sort as they go
    void Draw(const std::vector<ShapeLine>& shapes) override {
        std::vector<memory::MemoryShape> drawn;
        for (const ShapeLine& shape : shapes)
            drawn.push_back({{shape.name}, shape.left, shape.top, shape.width, shape.height});
        mToolkit.DrawMap(std::move(drawn));
    }
    void UseBoundaryMap(std::shared_ptr<const geo::BoundaryMap> map) override {
        mToolkit.UseBoundaryMap(std::move(map));
    }
    ui::Toolkit& Toolkit() override { return mToolkit; }
    scenario::Person& Person() override { return mPerson; }

private:
    memory::MemoryToolkit mToolkit;
    MemoryPerson mPerson;
};

}  // namespace

std::unique_ptr<Stage> MakeMemoryStage(DialogLog log) { return std::make_unique<MemoryStage>(std::move(log)); }

}  // namespace norvanta::scenario
