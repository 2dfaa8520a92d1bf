// What the Access reader's sandbox leaves a helper taken over by a hostile file: a probe held to the same system
// call limits (sandbox_probe.cpp), started as the program starts its helper, tries each action. It may read and stat
// what it holds and end itself; it may not signal another process (the program, or anything else of the same user),
// probe names for files, or open one.
#include "platform/access/helper_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <string_view>

namespace {

using norvanta::access::HelperOutcome;

// How the probe ended, and what it wrote.
struct Probed {
    HelperOutcome outcome;
    std::string output;
};

Probed Probe(const std::string& action, const std::string& argument = "") {
    const int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    Probed probed;
    probed.outcome =
        norvanta::access::RunHelper(NORVANTA_SANDBOX_PROBE, {action, argument}, devNull, 1024, std::chrono::seconds(10),
                                    [&](std::string_view piece) { probed.output += piece; });
    close(devNull);
    return probed;
}

TEST(Sandbox, LeavesTheHelperOnlyWhatItHolds) {
    struct Case {
        const char* action;
        std::string argument;
        const char* result;
    };
    const Case cases[] = {
        {"signal itself", "", "allowed"},
        {"signal another process", std::to_string(getpid()), "refused"},
        {"status of a descriptor", "", "allowed"},
        {"status of a name", "/", "refused"},
        {"status of a name from the current folder, as of a descriptor", "Norvanta.mdb", "refused"},
        {"open a file", "/etc/hostname", "refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        const Probed probed = Probe(c.action, c.argument);
        EXPECT_EQ(probed.outcome.end, HelperOutcome::End::Exited);
        EXPECT_EQ(probed.output, c.result);
    }
}

TEST(Sandbox, LetsTheHelperAbort) {
    const HelperOutcome outcome = Probe("abort").outcome;
    EXPECT_EQ(outcome.end, HelperOutcome::End::Signaled);
    EXPECT_EQ(outcome.code, SIGABRT);
}

}  // namespace
