// norvanta-scenario [--toolkit=memory|qt] [--check] FILE...
//
// Runs scenario files against the window and prints what each command shows. With --check, compares that
// with the file's "> " lines, reports each difference with its line number and exits 1 when any differs.
// A malformed scenario prints "error: FILE:LINE: WHAT" and exits 2.
#include "tools/scenario/check.h"
#include "tools/scenario/runner.h"
#include "tools/scenario/script.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace scenario;

constexpr int kDiffers = 1;
constexpr int kMalformed = 2;
constexpr int kInternalFault = 3;

struct Options {
    StageMaker MakeStage = MakeMemoryStage;
    bool Check = false;
    std::vector<std::string> Files;
};

struct UsageError {
    std::string What;
};

Options ParseOptions(int argc, char** argv)
{
    Options Chosen;
    for (int i = 1; i < argc; ++i) {
        const std::string Arg = argv[i];
        if (Arg == "--check")
            Chosen.Check = true;
        else if (Arg == "--toolkit=memory")
            Chosen.MakeStage = MakeMemoryStage;
        else if (Arg == "--toolkit=qt")
            Chosen.MakeStage = MakeQtStage;
        else if (Arg.starts_with("--"))
            throw UsageError{"unknown option " + Arg};
        else
            Chosen.Files.push_back(Arg);
    }
    if (Chosen.Files.empty())
        throw UsageError{"no scenario file given"};
    return Chosen;
}

std::string ReadFile(const std::string& File)
{
    std::ifstream In(File, std::ios::binary);
    std::ostringstream Text;
    Text << In.rdbuf();
    if (!In)
        throw UsageError{File + ": cannot be read"};
    return Text.str();
}

void PrintDifference(const std::string& File, const Difference& Wrong)
{
    const std::string Where = File + ":" + std::to_string(Wrong.Line) + ": ";
    std::cout << Where << "expected: " << Wrong.Expected.value_or("nothing more") << '\n'
              << Where << "     got: " << Wrong.Got.value_or("nothing more") << '\n';
}

// Runs File; with Check, returns whether everything printed was as expected.
bool RunFile(const std::string& File, const Options& Chosen)
{
    const Script Scenario = ParseScript(ReadFile(File));
    if (!Chosen.Check) {
        RunScript(Scenario, Chosen.MakeStage, [](size_t, const std::string& Line) { std::cout << Line << '\n'; });
        return true;
    }
    std::vector<std::vector<std::string>> Printed(Scenario.Commands.size() + 1);
    RunScript(Scenario, Chosen.MakeStage,
              [&Printed](size_t Step, const std::string& Line) { Printed.at(Step).push_back(Line); });
    std::vector<Difference> Differences = CompareStep(Scenario.LoadExpected, Printed[0], Scenario.LastRowLine);
    for (size_t i = 0; i < Scenario.Commands.size(); ++i) {
        const Command& Step = Scenario.Commands[i];
        for (Difference& Wrong : CompareStep(Step.Expected, Printed[i + 1], Step.Line))
            Differences.push_back(std::move(Wrong));
    }
    for (const Difference& Wrong : Differences)
        PrintDifference(File, Wrong);
    if (Differences.empty())
        std::cout << File << ": ok\n";
    else
        std::cout << File << ": " << Differences.size() << " lines differ\n";
    return Differences.empty();
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        const Options Chosen = ParseOptions(argc, argv);
        bool AllAsExpected = true;
        for (const std::string& File : Chosen.Files) {
            try {
                AllAsExpected = RunFile(File, Chosen) && AllAsExpected;
            } catch (const ScriptError& Malformed) {
                std::cout.flush();
                std::cerr << "error: " << File << ":" << Malformed.Line << ": " << Malformed.What << '\n';
                return kMalformed;
            }
        }
        return AllAsExpected ? 0 : kDiffers;
    } catch (const UsageError& Wrong) {
        std::cerr << "error: " << Wrong.What << '\n'
                  << "usage: norvanta-scenario [--toolkit=memory|qt] [--check] FILE...\n";
        return kMalformed;
    } catch (const std::exception& Fault) {
        std::cout.flush();
        std::cerr << "norvanta-scenario: internal fault: " << Fault.what() << '\n';
        return kInternalFault;
    }
}
