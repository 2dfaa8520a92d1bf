// norvanta-scenario [--toolkit=memory|qt] [--check] FILE...
//
// Runs scenario files against the window and prints what each command shows. With --check, compares that
// with the file's "> " lines, reports each difference with its line number and exits 1 when any differs.
// A malformed scenario prints "error: FILE:LINE: WHAT" and exits 2.
#include "tools/scenario/check.h"
#include "tools/scenario/runner.h"
#include "tools/scenario/script.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace norvanta::scenario;

// Exit codes: 0 when everything matched, 1 for differing output, 2 for a malformed scenario or bad
// usage, 3 for any other exception.
constexpr int kDiffers = 1;
constexpr int kMalformed = 2;
constexpr int kInternalFault = 3;

// Without a --toolkit option, the scenario runs on the memory stage and only prints.
struct Options {
    StageMaker makeStage = MakeMemoryStage;
    bool check = false;
    std::vector<std::string> files;
};

struct UsageError {
    std::string what;
};

// Options are read left to right, so a later --toolkit overrides an earlier one. Any argument not
// starting with "--" is taken as a file, and files run in the order given.
Options ParseOptions(int argc, char** argv) {
    Options chosen;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check")
            chosen.check = true;
        else if (arg == "--toolkit=memory")
            chosen.makeStage = MakeMemoryStage;
        else if (arg == "--toolkit=qt")
            chosen.makeStage = MakeQtStage;
        else if (arg.starts_with("--"))
            throw UsageError{"unknown option " + arg};
        else
            chosen.files.push_back(arg);
    }
    if (chosen.files.empty()) throw UsageError{"no scenario file given"};
    return chosen;
}

std::string ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that cannot be opened leaves in failed. The resulting UsageError escapes RunFile's
    // ScriptError handler and ends the run with exit 2 and the usage text.
    if (!in) throw UsageError{file + ": cannot be read"};
    return text.str();
}

void PrintDifference(const std::string& file, const Difference& wrong) {
    // A side that is missing is printed as "nothing more", so an unexpected line shows expected:
    // nothing more.
    const std::string where = file + ":" + std::to_string(wrong.line) + ": ";
    std::cout << where << "expected: " << wrong.expected.value_or("nothing more") << '\n'
              << where << "     got: " << wrong.got.value_or("nothing more") << '\n';
}

// Runs file; with check, returns whether everything printed was as expected.
bool RunFile(const std::string& file, const Options& chosen) {
    Script scenario = ParseScript(ReadFile(file));
    // The scenario names its boundary file from its own folder.
    if (scenario.boundaryFile)
        scenario.boundaryFile = (std::filesystem::path(file).parent_path() / *scenario.boundaryFile).string();
    if (!chosen.check) {
        RunScript(scenario, chosen.makeStage, [](size_t, const std::string& line) { std::cout << line << '\n'; });
        return true;
    }
    // Slot 0 collects what is printed while loading, before any command, and slot i + 1 collects
    // the output of command i. The at() call throws on any other step, which main reports as an
    // internal fault.
    std::vector<std::vector<std::string>> printed(scenario.commands.size() + 1);
    RunScript(scenario, chosen.makeStage,
              [&printed](size_t step, const std::string& line) { printed.at(step).push_back(line); });
    // Loading has no line of its own, so extra lines printed while loading are reported at
    // lastRowLine.
    std::vector<Difference> differences = CompareStep(scenario.loadExpected, printed[0], scenario.lastRowLine);
    for (size_t i = 0; i < scenario.commands.size(); ++i) {
        const Command& step = scenario.commands[i];
        for (Difference& wrong : CompareStep(step.expected, printed[i + 1], step.line))
            differences.push_back(std::move(wrong));
    }
    for (const Difference& wrong : differences) PrintDifference(file, wrong);
    if (differences.empty())
        std::cout << file << ": ok\n";
    else
        std::cout << file << ": " << differences.size() << " lines differ\n";
    return differences.empty();
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options chosen = ParseOptions(argc, argv);
        bool allAsExpected = true;
        for (const std::string& file : chosen.files) {
            try {
                // RunFile comes first in the expression, so every file still runs after an earlier
                // one has differed.
                allAsExpected = RunFile(file, chosen) && allAsExpected;
            } catch (const ScriptError& malformed) {
                // Flushing stdout first means output already printed appears before the error when
                // both streams go to one terminal. The first malformed file stops the run, and
                // later files are not run.
                std::cout.flush();
                std::cerr << "error: " << file << ":" << malformed.line << ": " << malformed.what << '\n';
                return kMalformed;
            }
        }
        return allAsExpected ? 0 : kDiffers;
    } catch (const UsageError& wrong) {
        std::cerr << "error: " << wrong.what << '\n'
                  << "usage: norvanta-scenario [--toolkit=memory|qt] [--check] FILE...\n";
        return kMalformed;
    } catch (const std::exception& fault) {
        std::cout.flush();
        std::cerr << "norvanta-scenario: internal fault: " << fault.what() << '\n';
        return kInternalFault;
    }
}
