// What the program makes of its command line: at most one file, --help and --version, and Qt's own options passed
// over with their values wherever they stand. (What it then prints, and its exit status, the program test shows.)
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using norvanta::app::CommandLine;
using norvanta::app::ParseCommandLine;
using norvanta::app::UsageError;

// Puts the program's name first, as argv[0] of main, so the cases list only what the user typed;
// the vector is taken by value, so the cases' own lists stay as written.
CommandLine Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "norvanta");
    return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

// Qt's options are skipped with the value each takes, whether next (-platform xcb, even
// -qwindowtitle --help!) or after =, while -reverse takes none. After --, every argument is a
// file. --help wins wherever it stands, over a file, an unknown option or --version. A file: URL
// of this machine (no host, or localhost) becomes its decoded path: %20 a space, %2F a slash, %25
// a percent sign.
TEST(CommandLine, TakesAtMostOneFileAmongQtsOptions) {
    struct Case {
        const char* name;
        std::vector<const char*> arguments;
        CommandLine::Action action;
        // nullopt where the action is Help or Version, even when a file was given.
        std::optional<std::string> file;
    };
    const Case cases[] = {
        {"nothing", {}, CommandLine::Action::Run, std::nullopt},
        {"a file", {"Luoghi.mdb"}, CommandLine::Action::Run, "Luoghi.mdb"},
        {"a file named -", {"-"}, CommandLine::Action::Run, "-"},
        {"Qt's options with their values",
         {"-platform", "xcb", "--style", "fusion", "Luoghi.mdb", "-reverse"},
         CommandLine::Action::Run,
         "Luoghi.mdb"},
        {"a Qt option's value after =", {"-style=fusion", "Luoghi.mdb"}, CommandLine::Action::Run, "Luoghi.mdb"},
        {"a value that looks like an option",
         {"-qwindowtitle", "--help!", "Luoghi.mdb"},
         CommandLine::Action::Run,
         "Luoghi.mdb"},
        {"a file after --", {"--", "--version"}, CommandLine::Action::Run, "--version"},
        {"help after a file", {"Luoghi.mdb", "--help"}, CommandLine::Action::Help, std::nullopt},
        {"help after an unknown option", {"--bogus", "-h"}, CommandLine::Action::Help, std::nullopt},
        {"help before version", {"--version", "--help"}, CommandLine::Action::Help, std::nullopt},
        {"version", {"--version"}, CommandLine::Action::Version, std::nullopt},
        {"a file: URL",
         {"file:///home/anna/Luoghi%20del%20nord.mdb"},
         CommandLine::Action::Run,
         "/home/anna/Luoghi del nord.mdb"},
        {"a file: URL of this machine by its name",
         {"file://localhost/tmp/a%2Fb%25.mdb"},
         CommandLine::Action::Run,
         "/tmp/a/b%.mdb"},
        {"a name with a colon", {"Luoghi: nord.mdb"}, CommandLine::Action::Run, "Luoghi: nord.mdb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLine line = Parse(c.arguments);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.file, c.file);
    }
}

// Each refusal is a UsageError whose Italian message is checked whole: an unknown option even
// before a file, --reverse=yes though -reverse alone is taken, -platform with no value after it,
// every file named when there are several (also across --), and URLs that are not of this machine.
TEST(CommandLine, RefusesWhatItDoesNotTake) {
    struct Case {
        std::vector<const char*> arguments;
        std::string what;
    };
    const Case cases[] = {
        {{"--bogus"}, "opzione sconosciuta --bogus (norvanta --help elenca le opzioni)."},
        {{"-x", "Luoghi.mdb"}, "opzione sconosciuta -x (norvanta --help elenca le opzioni)."},
        {{"--reverse=yes"}, "opzione sconosciuta --reverse=yes (norvanta --help elenca le opzioni)."},
        {{"Luoghi.mdb", "-platform"}, "-platform vuole un valore (-platform VALORE)."},
        {{"a.mdb", "b.mdb", "c.mdb"}, "più di un file (a.mdb, b.mdb, c.mdb): se ne apre uno alla volta."},
        {{"a.mdb", "--", "b.mdb"}, "più di un file (a.mdb, b.mdb): se ne apre uno alla volta."},
        {{"https://example.org/Luoghi.mdb"},
         "https://example.org/Luoghi.mdb non è un file: il programma apre solo file di questo computer; scaricalo, poi "
         "aprilo."},
        {{"file://server/Luoghi.mdb"},
         "file://server/Luoghi.mdb è un file di un altro computer: il programma apre solo file di questo computer; "
         "copialo qui, poi aprilo."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            Parse(c.arguments);
            // Reached only when Parse returns, so a case that is taken without a refusal fails;
            // any other exception escapes the catch and fails the test as well.
            ADD_FAILURE() << "taken";
        } catch (const UsageError& wrong) {
            EXPECT_EQ(wrong.what.Italian(), c.what);
        }
    }
}

}  // namespace
