// The memory stage: the in-memory toolkit, and a person at it who raises the toolkit's events directly.
#include "platform/memory/memory_toolkit.h"
#include "tools/scenario/stage.h"

#include <deque>

namespace scenario {

namespace {

using ui::Control;

// Text split into its characters: each starts at a byte that does not continue a UTF-8 sequence.
std::vector<std::string_view> CodePoints(std::string_view Text)
{
    std::vector<std::string_view> Characters;
    size_t Start = 0;
    for (size_t i = 1; i <= Text.size(); ++i) {
        if (i == Text.size() || (static_cast<unsigned char>(Text[i]) & 0xC0) != 0x80) {
            Characters.push_back(Text.substr(Start, i - Start));
            Start = i;
        }
    }
    return Characters;
}

class MemoryPerson final : public Person {
public:
    MemoryPerson(ui::MemoryToolkit& Window, DialogLog Log) : mWindow(Window), mLog(std::move(Log))
    {
        mWindow.OnInputBox([this](std::string_view Prompt, std::string_view Title) { return Answer(Prompt, Title); });
        mWindow.OnMsgBox([this](std::string_view Text, std::string_view Title) { mLog.Message(Title, Text); });
    }

    void Pick(Control List, std::string_view Name) override
    {
        if (!mWindow.List(List).Holds(Name))
            throw ActionError{std::string(ui::ControlName(List)) + " has no item \"" + std::string(Name) + "\""};
        mWindow.MoveFocus(List);
        mWindow.PickItem(List, Name);
    }

    // Each keystroke appends one character to the text as it stands then, which the Change it raises may
    // have emptied.
    void Type(Control List, std::string_view Text) override
    {
        mWindow.MoveFocus(List);
        ui::MemoryComboBox& Box = mWindow.List(List);
        for (std::string_view Character : CodePoints(Text))
            Box.SetText(Box.Text() + std::string(Character));
    }

    void Focus(Control Which) override { mWindow.MoveFocus(Which); }

    void ClickButton(Control Button) override
    {
        mWindow.MoveFocus(Button);
        mWindow.ClickButton(Button);
    }

    void QueueAnswer(std::optional<std::string> Text) override { mAnswers.push_back(std::move(Text)); }

    ListView Look(Control List) override
    {
        const ui::MemoryComboBox& Box = mWindow.List(List);
        return {Box.Text(), Box.Items()};
    }

private:
    std::string Answer(std::string_view Prompt, std::string_view Title)
    {
        if (mAnswers.empty())
            throw ActionError{"an input dialog opened with no answer queued"};
        const std::optional<std::string> Given = std::move(mAnswers.front());
        mAnswers.pop_front();
        mLog.Input(Title, Prompt, Given);
        return Given.value_or("");
    }

    ui::MemoryToolkit& mWindow;
    DialogLog mLog;
    std::deque<std::optional<std::string>> mAnswers;
};

class MemoryStage final : public Stage {
public:
    explicit MemoryStage(DialogLog Log) : mPerson(mToolkit, std::move(Log)) {}
    ui::Toolkit& Toolkit() override { return mToolkit; }
    scenario::Person& Person() override { return mPerson; }

private:
    ui::MemoryToolkit mToolkit;
    MemoryPerson mPerson;
};

}  // namespace

std::unique_ptr<Stage> MakeMemoryStage(DialogLog Log)
{
    return std::make_unique<MemoryStage>(std::move(Log));
}

}  // namespace scenario
