// The environment the Access reader's helper starts with: the caller's, less the MDB* variables that change how
// libmdb reads a file, and glibc's allocator tunables after the caller's own. env(1) stands for the helper.
#include "platform/access/helper_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

using norvanta::access::HelperOutcome;

// Sets name to value (or unsets it) for the life of the object.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, std::optional<std::string> value) : mName(name) {
        if (const char* old = getenv(name)) mOld = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvironmentVariable() {
        if (mOld)
            setenv(mName, mOld->c_str(), 1);
        else
            unsetenv(mName);
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    const char* mName;
    std::optional<std::string> mOld;
};

// The helper's environment, one variable a line, each after a line break.
std::string HelperEnvironment() {
    const int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    std::string output = "\n";
    const HelperOutcome outcome =
        norvanta::access::RunHelper("/usr/bin/env", {}, devNull, 1 << 20, std::chrono::seconds(10),
                                    [&](std::string_view piece) { output += piece; });
    close(devNull);
    EXPECT_EQ(outcome.end, HelperOutcome::End::Exited);
    return output;
}

TEST(HelperEnvironment, IsTheCallersLessLibmdbsOptionsWithTheAllocatorsTunablesLast) {
    constexpr std::string_view kOurs = "glibc.malloc.hugetlb=1:glibc.malloc.mmap_threshold=33554432";
    struct Case {
        std::optional<std::string> callersTunables;
        std::string expected;
    };
    const Case cases[] = {
        {std::nullopt, "GLIBC_TUNABLES=" + std::string(kOurs) + "\n"},
        {"", "GLIBC_TUNABLES=" + std::string(kOurs) + "\n"},
        {"glibc.malloc.hugetlb=0:glibc.malloc.check=3",
         "GLIBC_TUNABLES=glibc.malloc.hugetlb=0:glibc.malloc.check=3:" + std::string(kOurs) + "\n"},
    };
    const EnvironmentVariable charset("MDB_JET3_CHARSET", "KOI8-R"), options("MDBOPTS", "debug_all");
    const EnvironmentVariable kept("NORVANTA_HELPER_TEST", "kept");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.callersTunables.value_or("(none)"));
        const EnvironmentVariable tunables("GLIBC_TUNABLES", c.callersTunables);
        const std::string environment = HelperEnvironment();
        EXPECT_NE(environment.find("\nNORVANTA_HELPER_TEST=kept\n"), std::string::npos) << environment;
        EXPECT_EQ(environment.find("\nMDB"), std::string::npos) << environment;
        const auto at = environment.find("\nGLIBC_TUNABLES=") + 1;
        ASSERT_NE(at, 0u) << environment;
        EXPECT_EQ(environment.substr(at, environment.find('\n', at) + 1 - at), c.expected);
        EXPECT_EQ(environment.find("\nGLIBC_TUNABLES=", at), std::string::npos) << environment;
    }
}

}  // namespace
