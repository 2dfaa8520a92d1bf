// A scenario file, parsed: the rows of the query, then the commands, each with the transcript lines that
// are expected of it (the "> " lines that follow it). Lines are numbered from 1, as an editor shows them.
//
// A command's argument is everything after the single space that follows the command word (and after the
// space that follows LIST or F where those come first), kept exactly as it stands: it may hold spaces, end
// in spaces, or be empty.
#pragma once

#include "tools/mkdb/place_row.h"
#include "ui/toolkit.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {

// A malformed line, or an action that cannot be done at that line.
struct ScriptError {
    int Line;
    std::string What;
};

struct ExpectedLine {
    int Line;
    std::string Text;
};

enum class Verb { Index, FirstPos, Finder, Pick, Type, Focus, Click, Answer, Show };

struct Command {
    int Line = 0;
    Verb What = Verb::Show;
    ui::Control Target = ui::Control::cmbZona;  // pick, type, focus, click
    int16_t Field = 0;                           // index, firstpos, finder: 1..4
    std::optional<std::string> Argument;         // the name, text or answer; none for a cancelling answer
    std::vector<ExpectedLine> Expected;
};

struct Script {
    std::vector<mkdb::PlaceRow> Rows;
    int LastRowLine = 0;                  // where the load happens, for reports; 0 when there are no rows
    std::vector<ExpectedLine> LoadExpected;  // what the start is expected to print (before the first command)
    std::vector<Command> Commands;
};

// Throws ScriptError for the first malformed line.
Script ParseScript(std::string_view Text);

}  // namespace scenario
