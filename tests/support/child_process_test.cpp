// Children started for the tests and benchmarks: what they write comes back apart or together, line by line or
// whole, whatever the order they write it in; a child past its time limit is killed; one that cannot start is an
// error naming it; and none outlives its ChildProcess.
#include "support/child_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <system_error>

namespace {

using norvanta::support::ChildProcess;
using norvanta::support::Command;
using norvanta::support::Ended;
using norvanta::support::StandardError;

Command Shell(const std::string& script) { return {.program = "/bin/sh", .arguments = {"-c", script}}; }

TEST(ChildProcess, RunsInItsFolderWithItsEnvironmentAndGivesBackWhatItWrote) {
    const norvanta::support::TempFolder folder;
    Command command = Shell("pwd; echo \"$CHILD_NAME\"; echo oops >&2; exit 3");
    command.folder = folder.Path();
    command.environment = {{"CHILD_NAME", "Forlì"}};
    const Ended ended = norvanta::support::Run(command);
    EXPECT_EQ(ended.output, folder.Path().string() + "\nForlì\n");
    EXPECT_EQ(ended.errors, "oops\n");
    EXPECT_EQ(ended.exitStatus, 3);
    EXPECT_FALSE(ended.hung);
}

TEST(ChildProcess, SendsStandardErrorWhereItIsTold) {
    const struct {
        StandardError where;
        std::string output;
        std::string errors;
    } cases[] = {
        {StandardError::Apart, "out\n", "err\n"},
        {StandardError::IntoOutput, "err\nout\n", ""},
        {StandardError::Nowhere, "out\n", ""},
        {StandardError::Terminal, "out\n", "a terminal\r\n"},  // a terminal ends a line in CR LF
    };
    for (const auto& c : cases) {
        Command command = Shell("if [ -t 2 ]; then echo a terminal >&2; else echo err >&2; fi; echo out");
        command.standardError = c.where;
        const Ended ended = norvanta::support::Run(command);
        EXPECT_EQ(ended.output, c.output);
        EXPECT_EQ(ended.errors, c.errors);
    }
}

// Much written on standard error before the line awaited must not fill its pipe and stop the child.
TEST(ChildProcess, ReadsLinesAsTheyComeWhileTheChildFillsItsStandardError) {
    ChildProcess child(Shell("head -c 300000 /dev/zero | tr '\\0' x >&2; printf 'one\\ntwo\\nthree'"));
    EXPECT_EQ(child.ReadLine(), "one");
    EXPECT_EQ(child.ReadLine(), "two");
    EXPECT_EQ(child.ReadLine(), "three");
    EXPECT_EQ(child.ReadLine(), std::nullopt);
    const Ended ended = child.Wait();
    EXPECT_EQ(ended.errors.size(), 300000u);
    EXPECT_EQ(ended.output, "");
    EXPECT_EQ(ended.exitStatus, 0);
}

TEST(ChildProcess, IsKilledAtItsTimeLimit) {
    Command command = Shell("echo started; exec sleep 30");
    command.timeLimit = std::chrono::milliseconds(300);
    const auto start = std::chrono::steady_clock::now();
    ChildProcess child(command);
    EXPECT_EQ(child.ReadLine(), "started");
    EXPECT_EQ(child.ReadLine(), std::nullopt);
    const Ended ended = child.Wait();
    EXPECT_TRUE(ended.hung);
    EXPECT_EQ(ended.exitStatus, -1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(ChildProcess, EndsWithItsObject) {
    pid_t pid = 0;
    {
        ChildProcess child(Shell("echo $$; exec sleep 30"));
        pid = std::stoi(child.ReadLine().value());
        ASSERT_EQ(kill(pid, 0), 0);
    }
    EXPECT_EQ(kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST(ChildProcess, ThatCannotStartIsAnErrorNamingIt) {
    const norvanta::support::TempFolder folder;
    Command missingProgram{.program = folder / "nothing-here"};
    Command missingFolder = Shell("true");
    missingFolder.folder = folder / "no-such-folder";
    for (const Command& command : {missingProgram, missingFolder}) {
        try {
            ChildProcess child(command);
            ADD_FAILURE() << command.program << " started";
        } catch (const std::system_error& error) {
            EXPECT_EQ(error.code().value(), ENOENT);
            EXPECT_NE(std::string(error.what()).find(command.program.string()), std::string::npos) << error.what();
        }
    }
}

}  // namespace
