/*
 * Runs a parsed Script on a stage made fresh for it. It first builds Places from the script's
 * rows; a LoadError becomes one "load failed" line at step 0 and ends the run. It then makes the
 * stage with a DialogLog that prints dialog lines, hands it the places, shapes and boundary file,
 * and opens MainWindow on it. Each command then runs in order, with mStep raised first so every
 * line it prints carries that command's step. Data commands query Places directly, while the rest
 * go through the stage's Person. An ActionError becomes a ScriptError with the command's line.
 */
#include "tools/scenario/runner.h"

#include "data/load_error.h"
#include "data/places.h"
#include "data/substring_finder.h"
#include "platform/geo/boundary_error.h"
#include "platform/geo/boundary_file.h"
#include "tools/scenario/transcript.h"
#include "ui/main_window.h"

#include <cmath>
#include <memory>

namespace norvanta::scenario {

namespace {

using data::Places;

// Scenario files count rows, positions and fields from 1.
std::string Head(std::string_view verb, Level level) {
    // Example: a level whose Ordinal is 0 with verb "index" gives "index 1".
    return std::string(verb) + " " + std::to_string(data::Ordinal(level) + 1);
}

class Run {
public:
    // Only references are kept, so the scenario and print must outlive the Run; RunScript's
    // temporary Run ends within the call.
    Run(const Script& scenario, const PrintLine& print) : mScenario(scenario), mPrint(print) {}

    void Go(const StageMaker& makeStage) {
        std::shared_ptr<const Places> places;
        // Only a LoadError is caught: a failed load is reported output, not a script error.
        try {
            places = std::make_shared<const Places>(mScenario.rows);
        } catch (const data::LoadError& failure) {
            Say(std::string("load failed: ") + failure.what());
            return;
        }
        // The lambdas capture this and print through Say, so a dialog line gets the step of the
        // command whose action opened it.
        DialogLog log{
            [this](std::string_view title, std::string_view prompt, const std::optional<std::string>& answer) {
                Say(InputLine(title, prompt, answer));
            },
            [this](std::string_view title, std::string_view text) { Say(MessageLine(title, text)); },
        };
        const std::unique_ptr<Stage> stage = makeStage(std::move(log));
        // All stage setup comes before MainWindow is built, so the window opens with the list
        // order, drawing and boundary map already given.
        stage->Learn(places);
        if (!mScenario.shapes.empty()) stage->Draw(mScenario.shapes);
        if (mScenario.boundaryFile) {
            try {
                stage->UseBoundaryMap(
                    std::make_shared<const geo::BoundaryMap>(geo::ReadBoundaryFile(*mScenario.boundaryFile)));
            } catch (const geo::BoundaryError& wrong) {
                // A bad boundary file is reported at its geo line, not at a command.
                throw ScriptError{mScenario.boundaryLine, *mScenario.boundaryFile + ": " + wrong.what()};
            }
        }
        // Declared after stage, so the window is destroyed first and never outlives the toolkit it
        // was built on.
        ui::MainWindow window(stage->Toolkit(), places);
        window.Open();
        for (const Command& next : mScenario.commands) {
            // Raised before Do, so lines printed during the first command carry step 1 and only
            // load lines keep step 0.
            ++mStep;
            try {
                Do(next, *places, stage->Person());
            } catch (const ActionError& impossible) {
                // Only ActionError is turned into a ScriptError; any other exception leaves the
                // run unchanged.
                throw ScriptError{next.line, impossible.what};
            }
        }
    }

private:
    void Say(const std::string& line) { mPrint(mStep, line); }

    void Do(const Command& next, const Places& places, Person& someone) {
        // An absent argument reads as empty text here; Answer uses next.argument itself, so that
        // nothing still means cancel.
        const std::string argument = next.argument.value_or("");
        switch (next.verb) {
        case Verb::Index: return PrintIndex(places, next.level);
        case Verb::FirstPos: return PrintFirstPosition(places, next.level, argument);
        case Verb::Finder: return PrintFinder(places, next.level, argument);
        // The dereference relies on the parser having rejected pick and type targets that are not
        // lists.
        case Verb::Pick: return someone.Pick(*ui::LevelOf(next.target), argument);
        case Verb::Type: return someone.Type(*ui::LevelOf(next.target), argument);
        case Verb::Focus: return someone.Focus(next.target);
        case Verb::Click: return someone.ClickButton(next.target);
        case Verb::Answer: return someone.QueueAnswer(next.argument);
        case Verb::Show: return PrintLists(someone);
        case Verb::Search:
            for (const std::string& line : ResultLines(someone.Search(argument))) Say(line);
            return;
        case Verb::Bold:
            for (const std::string& line : BoldLines(someone.Offered())) Say(line);
            return;
        // Scenario results count from 1 and Person::Choose from 0: "choose 1" picks index 0.
        case Verb::Choose: return someone.Choose(next.result - 1);
        case Verb::ClickMap: return someone.ClickMap(next.x, next.y);
        case Verb::Mark: return Say(MarkLine(someone.Marked()));
        case Verb::ClickGeo: {
            const geo::ShownMap& map = ShownMap(someone);
            const geo::Point pixel = map.PixelOf({next.latitude, next.longitude});
            // Rounded to the nearest pixel: 12.5 becomes 13; a point rounding to exactly Width or
            // Height is outside the view.
            const long x = std::lround(pixel.x);
            const long y = std::lround(pixel.y);
            if (x < 0 || y < 0 || x >= map.View().Width() || y >= map.View().Height())
                throw ActionError{"the map does not show that point now"};
            return someone.ClickMap(static_cast<int>(x), static_cast<int>(y));
        }
        case Verb::MapView: {
            const geo::ShownMap& map = ShownMap(someone);
            return Say(MapViewLine(geo::DegreesShown(map.View(), map.Projected())));
        }
        }
    }

    // Throws an ActionError when the window draws no map of its own (a drawing, a picture or
    // none), so map commands fail at their line.
    static const geo::ShownMap& ShownMap(Person& someone) {
        const geo::ShownMap* map = someone.DrawnMap();
        if (map == nullptr) throw ActionError{"the map is neither a boundary file nor the places' dots"};
        return *map;
    }

    void PrintIndex(const Places& places, Level level) {
        const data::LevelIndex& index = places.Index(level);
        std::vector<int> rows;
        // Positions run 0 to Size-1 and each row is printed from 1: RowAt(0) == 0 prints 1.
        for (int position = 0; position < index.Size(); ++position) rows.push_back(index.RowAt(position) + 1);
        Say(NumbersLine(Head("index", level), rows));
    }

    void PrintFirstPosition(const Places& places, Level level, const std::string& name) {
        const std::optional<int> first = places.FirstPosition(level, name);
        // Prints the position from 1, or "none" when the name has no position.
        Say(Head("firstpos", level) + " " + name + ": " + (first ? std::to_string(*first + 1) : "none"));
    }

    void PrintFinder(const Places& places, Level level, const std::string& text) {
        data::SubstringFinder finder(places, level);
        std::vector<int> positions;
        while (const std::optional<int> position = finder.Next(text)) positions.push_back(*position + 1);
        Say(NumbersLine(Head("finder", level) + " " + text, positions));
    }

    void PrintLists(Person& someone) {
        // One line per level, in kLevels order.
        for (Level list : data::kLevels) Say(ShowLine(list, someone.Look(list)));
    }

    const Script& mScenario;
    const PrintLine& mPrint;
    // The step that Say prints with; 0 until the first command starts.
    std::size_t mStep = 0;
};

}  // namespace

void RunScript(const Script& scenario, const StageMaker& makeStage, const PrintLine& print) {
    Run(scenario, print).Go(makeStage);
}

}  // namespace norvanta::scenario
