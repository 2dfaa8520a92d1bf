// The scenario runner's own behaviour, which the scenario files take for granted: how --check reports
// differences, and the exit codes for a difference, a malformed file and a bad command line.
#include "support/child_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The result of one run of the scenario program, compared whole by each test.
struct Outcome {
    int exitCode;
    std::string output;  // standard output and standard error together
};

// Each test gets its own TempFolder, so the a.scn that Run writes is never shared between tests.
class ScenarioRunnerTest : public testing::Test {
protected:
    // Runs the runner in the temporary folder, with a.scn holding text.
    Outcome Run(const std::string& text, const std::vector<std::string>& arguments = {"--check", "a.scn"}) {
        // Overwrites a.scn on each call. The temporary stream flushes and closes at the end of the
        // statement, before the runner starts.
        std::ofstream(mFolder / "a.scn") << text;
        // Runs with the temporary folder as working folder, so the bare name "a.scn" resolves
        // there. Standard error goes into the same output, keeping the printed order of errors and
        // results.
        const norvanta::support::Ended ended =
            norvanta::support::Run({.program = NORVANTA_SCENARIO,
                                    .arguments = arguments,
                                    .folder = mFolder.Path(),
                                    .standardError = norvanta::support::StandardError::IntoOutput});
        // Only the exit status and the combined output are kept.
        return {ended.exitStatus, ended.output};
    }

private:
    norvanta::support::TempFolder mFolder;
};

TEST_F(ScenarioRunnerTest, CheckReportsEachDifferenceWithItsLineAndExitsOne) {
    const Outcome result =
        Run("row Nord|Alpina|Bora|Ardo\n"
            "index 4\n"
            "> index 4: 2\n"
            "firstpos 4 Ardo\n"
            "index 1\n"
            "> index 1: 1\n"
            "> index 1: 1\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output,
              "a.scn:3: expected: index 4: 2\n"
              "a.scn:3:      got: index 4: 1\n"
              "a.scn:4: expected: nothing more\n"
              "a.scn:4:      got: firstpos 4 Ardo: 1\n"
              "a.scn:7: expected: index 1: 1\n"
              "a.scn:7:      got: nothing more\n"
              "a.scn: 3 lines differ\n");
}

TEST_F(ScenarioRunnerTest, WhatTheLoadPrintsIsCheckedAgainstTheLinesBeforeTheFirstCommand) {
    const Outcome result =
        Run("row Nord|Alpina|Bora|Ardo\n"
            "> load failed: nothing\n"
            "show\n"
            "> cmbZona \"\" [\"Nord\"]\n"
            "> cmbRegione \"\" [\"Alpina\"]\n"
            "> cmbProvincia \"\" [\"Bora\"]\n"
            "> cmbCitta \"\" [\"Ardo\"]\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output,
              "a.scn:2: expected: load failed: nothing\n"
              "a.scn:2:      got: nothing more\n"
              "a.scn: 1 lines differ\n");
}

// Without --check, expected lines are skipped, the exit code is 0, and the transcript is printed.
// In quoted texts, a double quote prints as \" and a backslash as \\. answer keeps everything
// after the single space that follows it, trailing space included: "answer  two  spaces " queues "
// two  spaces ". The click consumes that answer in the input dialog, then a message reports the
// city as not found.
TEST_F(ScenarioRunnerTest, WithoutCheckPrintsTheTranscriptAndIgnoresExpectedLines) {
    const Outcome result =
        Run("row Nord|Alpina|Bora|Ar\"do\\\n"
            "pick cmbCitta Ar\"do\\\n"
            "> anything\n"
            "show\n"
            "answer  two  spaces \n"
            "click cmdTrova\n",
            {"a.scn"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output,
              "cmbZona \"Nord\" [\"Nord\"]\n"
              "cmbRegione \"Alpina\" [\"Alpina\"]\n"
              "cmbProvincia \"Bora\" [\"Bora\"]\n"
              "cmbCitta \"Ar\\\"do\\\\\" [\"Ar\\\"do\\\\\"]\n"
              "input \"Trova una città\" \"Immetti la città da trovare\" -> \" two  spaces \"\n"
              "message \"Città non trovata\" \"Questa città non esiste.\"\n");
}

TEST_F(ScenarioRunnerTest, MatchingFileSaysOk) {
    // The comment line and the blank line produce no output, and "index 2" prints "index 2:",
    // which matches the expected line.
    const Outcome result = Run("# nothing but a comment and a blank line\n\nindex 2\n> index 2:\n");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "a.scn: ok\n");
}

// Every malformed file exits 2. The output only has to contain "error: " followed by the message
// and a newline, so other output around it is allowed.
TEST_F(ScenarioRunnerTest, MalformedScenarioNamesItsLineAndExitsTwo) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Syntax errors are reported as the file is read, with checks on ranges and forms. Latitude
    // runs up to 90 degrees and longitude up to 180. A decimal comma is rejected, coordinates in
    // pixels must be whole and not negative, and result numbers start from 1.
    const Case cases[] = {
        {"jump cmbZona\n", "a.scn:1: unknown command \"jump\""},
        {"show\nrow a|b|c|d\n", "a.scn:2: rows come before the first command"},
        {"row a|b|c\n", "a.scn:1: row has 3 fields instead of 4, or 6 with LAT|LON"},
        {"row a|b|c|d|91|9\n",
         "a.scn:1: expected row ZONE|REGION|PROVINCE|CITY|LAT|LON, with degrees up to 90, not \"91\""},
        {"row a|b|c|d|45,5|9\n",
         "a.scn:1: expected row ZONE|REGION|PROVINCE|CITY|LAT|LON, with degrees up to 90, not \"45,5\""},
        {"clickgeo 45\n", "a.scn:1: expected clickgeo LAT LON"},
        {"clickgeo 45 181\n", "a.scn:1: expected clickgeo LAT LON, with degrees up to 180, not \"181\""},
        {"mapview 1\n", "a.scn:1: mapview takes nothing after it"},
        {"geo\n", "a.scn:1: expected geo FILE"},
        {"show\ngeo a.geojson\n", "a.scn:2: the map's boundary file comes before the first command"},
        {"index 5\n", "a.scn:1: the field is a number from 1 to 4, not \"5\""},
        {"firstpos 1\n", "a.scn:1: expected firstpos F NAME"},
        {"pick cmbCitta\n", "a.scn:1: expected pick LIST NAME"},
        {"type cmdTrova x\n", "a.scn:1: cmdTrova is not a list"},
        {"click cmbZona\n", "a.scn:1: cmbZona is not a button"},
        {"focus cmbcitta\n", "a.scn:1: no control is named \"cmbcitta\""},
        {"show \n", "a.scn:1: show takes nothing after it"},
        {"show\n>cmbZona\n", "a.scn:2: an expected line starts with \"> \""},
        {"click txtCerca\n", "a.scn:1: txtCerca is not a button"},
        {"search\n", "a.scn:1: search needs a text: search TEXT"},
        {"choose 0\n", "a.scn:1: choose needs the number of a result, from 1: choose N"},
        {"choose 1x\n", "a.scn:1: choose needs the number of a result, from 1: choose N"},
        {"show\nshape 1 2 3 4 Nord\n", "a.scn:2: shapes come before the first command"},
        {"shape 1 2 3 Nord\n", "a.scn:1: expected shape X Y W H NAME"},
        {"shape 1 2 x 4 Nord\n", "a.scn:1: expected shape X Y W H NAME, with whole numbers, not \"x\""},
        {"clickmap 10\n", "a.scn:1: expected clickmap X Y"},
        {"clickmap -1 5\n", "a.scn:1: expected clickmap X Y, with whole numbers, not \"-1\""},
        {"mark map\n", "a.scn:1: mark takes nothing after it"},
        // Actions the person cannot do are found as the file runs.
        {"row a|b|c|d\nshow\npick cmbCitta D\n", "a.scn:3: cmbCitta has no item \"D\""},
        {"geo missing.geojson\nrow a|b|c|d\nshow\n",
         "a.scn:1: missing.geojson: non si può leggere (No such file or directory)"},
        {"row a|b|c|d\nmapview\n", "a.scn:2: the map is neither a boundary file nor the places' dots"},
        {"show\nclick cmdTrova\n", "a.scn:2: an input dialog opened with no answer queued"},
        {"row a|b|c|d\nsearch d\nchoose 2\n", "a.scn:3: the search field offers no result 2"},
        {"row a|b|c|d\nsearch zzz\nchoose 1\n", "a.scn:3: the search field offers no result 1"},
    };
    // A new run for each case, with a.scn rewritten to that case's text.
    for (const Case& each : cases) {
        const Outcome result = Run(each.text);
        EXPECT_EQ(result.exitCode, 2) << each.text;
        EXPECT_NE(result.output.find(std::string("error: ") + each.error + "\n"), std::string::npos)
            << each.text << "printed:\n"
            << result.output;
    }
}

// No arguments, an unknown --toolkit value, and a scenario file that does not exist each exit 2.
// Run still writes a.scn, which none of these runs reads.
TEST_F(ScenarioRunnerTest, BadCommandLineExitsTwo) {
    EXPECT_EQ(Run("", {}).exitCode, 2);
    EXPECT_EQ(Run("", {"--toolkit=paper", "a.scn"}).exitCode, 2);
    EXPECT_EQ(Run("", {"--check", "missing.scn"}).exitCode, 2);
}

}  // namespace
