// A scenario file, parsed: the rows of the query, then the commands, each with the transcript lines that are
// expected of it (the "> " lines that follow it). Lines are numbered from 1, as an editor shows them.
//
// A command's argument is everything after the single space that follows the command word (and after the space
// that follows LIST or F where those come first), kept exactly as it stands: it may hold spaces, end in spaces,
// or be empty.
#pragma once

#include "data/level.h"
#include "data/place_row.h"
#include "ui/toolkit.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvanta::scenario {

// A malformed line, or an action that cannot be done at that line.
struct ScriptError {
    int line;
    std::string what;
};

struct ExpectedLine {
    int line;
    std::string text;
};

enum class Verb {
    Index,
    FirstPos,
    Finder,
    Pick,
    Type,
    Focus,
    Click,
    Answer,
    Show,
    Search,
    Bold,
    Choose,
    ClickMap,
    Mark,
    ClickGeo,
    MapView
};

struct Command {
    int line = 0;
    Verb verb = Verb::Show;
    ui::Control target = ui::Control::ZoneList;  // pick, type, focus, click
    data::Level level = data::Level::Zone;       // index, firstpos, finder: the field F, 1 to 4
    std::optional<std::string> argument;         // the name, text or answer; none for a cancelling answer
    int result = 0;                              // choose: the result, from 1
    int x = 0;                                   // clickmap: where, in the map's pixels
    int y = 0;
    double latitude = 0;  // clickgeo: where, in degrees
    double longitude = 0;
    std::vector<ExpectedLine> expected;
};

// A shape of the map's drawing: a rectangle, in the map's pixels, named NAME.
struct ShapeLine {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string name;
};

struct Script {
    std::vector<data::PlaceRow> rows;
    std::vector<ShapeLine> shapes;            // the map's drawing; none: the map is no drawing
    std::optional<std::string> boundaryFile;  // the map's boundary file, as the scenario names it
    int boundaryLine = 0;
    int lastRowLine = 0;                     // where the load happens, for reports; 0 when there are no rows
    std::vector<ExpectedLine> loadExpected;  // what the start is expected to print (before the first command)
    std::vector<Command> commands;
};

// Throws ScriptError for the first malformed line.
Script ParseScript(std::string_view text);

}  // namespace norvanta::scenario
