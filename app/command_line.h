// The program's command line: `norvanta [FILE]`, `norvanta --help`, `norvanta --version`. Qt's own options
// (-platform NAME, -style=NAME, --reverse, ...) may stand anywhere among them: they are passed over here, value
// and all, and left for Qt, which takes them out of the arguments when the application starts.
#pragma once

#include "data/message.h"

#include <optional>
#include <string>
#include <string_view>

namespace norvanta::app {

struct CommandLine {
    enum class Action { Run, Help, Version };
    Action action = Action::Run;
    // The places' file to read; nothing for Norvanta.mdb in the current folder.
    std::optional<std::string> file;
};

// A command line the program does not take; what says why.
struct UsageError {
    data::Message what;
};

// Reads argv[1] to argv[argc - 1]. --help (or -h) and --version win over everything else, wherever they stand.
// After `--` every argument is a file. A file: URL stands for the file it names. Throws UsageError for an option
// that is neither ours nor Qt's, a Qt option with its value missing, a second file, or a URL that names no file of
// this machine.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// What --help prints: the usage line, then what the program does with its argument.
extern const data::MarkedText kUsage;
extern const data::MarkedText kHelp;

}  // namespace norvanta::app
