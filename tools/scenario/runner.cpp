#include "tools/scenario/runner.h"

#include "data/bisection.h"
#include "data/substring_finder.h"
#include "tools/mkdb/places_db_writer.h"
#include "tests/dao/temp_folder.h"
#include "tools/scenario/transcript.h"
#include "ui/main_window.h"

#include <filesystem>

namespace scenario {

namespace {

namespace fs = std::filesystem;
using norvanta::PlaceField;

// A new empty folder that is the current directory while this lives; removed with all it holds afterwards.
class ScratchFolder {
public:
    ScratchFolder() : mPrevious(fs::current_path()) { fs::current_path(mFolder.Path()); }
    ~ScratchFolder()
    {
        std::error_code Ignored;
        fs::current_path(mPrevious, Ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

private:
    fs::path mPrevious;
    norvanta::test::TempFolder mFolder;
};

std::string FieldHead(std::string_view Verb, int16_t Field)
{
    return std::string(Verb) + " " + std::to_string(Field);
}

class Run {
public:
    Run(const Script& Scenario, const PrintLine& Print) : mScenario(Scenario), mPrint(Print) {}

    void Go(const StageMaker& MakeStage)
    {
        mkdb::WritePlacesDb(mScenario.Rows, fs::current_path() / "Norvanta.mdb", false);
        DialogLog Log{
            [this](std::string_view Title, std::string_view Prompt, const std::optional<std::string>& Answer) {
                Say(InputLine(Title, Prompt, Answer));
            },
            [this](std::string_view Title, std::string_view Text) { Say(MessageLine(Title, Text)); },
        };
        std::unique_ptr<Stage> Where = MakeStage(std::move(Log));
        ui::frmMain Window(Where->Toolkit());
        try {
            Window.Form_Load();
        } catch (const dao::DaoError& Failure) {
            Say(std::string("load failed: ") + Failure.what());
            return;
        }
        for (const Command& Next : mScenario.Commands) {
            ++mStep;
            try {
                Do(Next, Window, Where->Person());
            } catch (const ActionError& Impossible) {
                throw ScriptError{Next.Line, Impossible.What};
            }
        }
    }

private:
    void Say(const std::string& Line) { mPrint(mStep, Line); }

    void Do(const Command& Next, const ui::frmMain& Window, Person& Someone)
    {
        const std::string Argument = Next.Argument.value_or("");
        switch (Next.What) {
        case Verb::Index: return PrintIndex(Window, Next.Field);
        case Verb::FirstPos: return PrintFirstPos(Window, Next.Field, Argument);
        case Verb::Finder: return PrintFinder(Window, Next.Field, Argument);
        case Verb::Pick: return Someone.Pick(Next.Target, Argument);
        case Verb::Type: return Someone.Type(Next.Target, Argument);
        case Verb::Focus: return Someone.Focus(Next.Target);
        case Verb::Click: return Someone.ClickButton(Next.Target);
        case Verb::Answer: return Someone.QueueAnswer(Next.Argument);
        case Verb::Show: return PrintLists(Someone);
        }
    }

    void PrintIndex(const ui::frmMain& Window, int16_t Field)
    {
        const norvanta::OrdHeap& Index = Window.Index(static_cast<PlaceField>(Field));
        std::vector<int32_t> Rows;
        for (int32_t k = 1; k <= Window.RowCount(); ++k)
            Rows.push_back(Index.GetIndex(k));
        Say(NumbersLine(FieldHead("index", Field), Rows));
    }

    void PrintFirstPos(const ui::frmMain& Window, int16_t Field, const std::string& Name)
    {
        const auto Place = static_cast<PlaceField>(Field);
        const std::optional<int32_t> First =
            norvanta::FindFirstPos(Name, Place, Window.Index(Place), Window.Places(), Window.RowCount());
        Say(FieldHead("firstpos", Field) + " " + Name + ": " + (First ? std::to_string(*First) : "none"));
    }

    void PrintFinder(const ui::frmMain& Window, int16_t Field, const std::string& Text)
    {
        const auto Place = static_cast<PlaceField>(Field);
        norvanta::FindNextStr Finder;
        Finder.Reset(Window.Places(), Place, Window.Index(Place), 1, Window.RowCount());
        std::vector<int32_t> Positions;
        int32_t Position = 0;
        while (Finder.FindNext(Text, Position))
            Positions.push_back(Position);
        Say(NumbersLine(FieldHead("finder", Field) + " " + Text, Positions));
    }

    void PrintLists(Person& Someone)
    {
        for (ui::Control List : {ui::Control::cmbZona, ui::Control::cmbRegione, ui::Control::cmbProvincia,
                                 ui::Control::cmbCitta})
            Say(ShowLine(List, Someone.Look(List)));
    }

    const Script& mScenario;
    const PrintLine& mPrint;
    size_t mStep = 0;
};

}  // namespace

void RunScript(const Script& Scenario, const StageMaker& MakeStage, const PrintLine& Print)
{
    ScratchFolder Folder;
    Run(Scenario, Print).Go(MakeStage);
}

}  // namespace scenario
