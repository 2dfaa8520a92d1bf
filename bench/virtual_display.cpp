/*
 * Starts one Xvfb server on first request and keeps it until the process ends: VirtualDisplayName
 * creates it through a function-local static, whose constructor forks, runs Xvfb and reads back
 * the display number the server chose. HasVirtualDisplay only searches PATH and starts nothing.
 */
#include "bench/virtual_display.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace norvanta::bench {

namespace {

// Returns the first Xvfb, in PATH's order, that this process may execute; an unset PATH yields no
// folders and so nothing.
std::optional<std::filesystem::path> XvfbPath() {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / "Xvfb";
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

class Xvfb {
public:
    Xvfb() {
        const std::optional<std::filesystem::path> program = XvfbPath();
        if (!program) throw std::runtime_error("Xvfb is not installed");
        int ends[2];
        if (pipe(ends) != 0) throw std::runtime_error("cannot make a pipe for Xvfb");
        mServer = fork();
        if (mServer < 0) throw std::runtime_error("cannot start Xvfb");
        // RunServer never returns, so only the parent goes on from here.
        if (mServer == 0) RunServer(*program, ends);
        close(ends[1]);
        // With -displayfd the server picks a free display and writes its number there once it takes connections.
        FILE* report = fdopen(ends[0], "r");
        int display = -1;
        const bool read = std::fscanf(report, "%d", &display) == 1;
        std::fclose(report);
        // If the pipe closed before a number came, the server is ended and reaped before the
        // throw.
        if (!read) {
            Stop();
            throw std::runtime_error("Xvfb did not start");
        }
        mName = ':' + std::to_string(display);
    }
    ~Xvfb() { Stop(); }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    const std::string& Name() const { return mName; }

private:
    [[noreturn]] static void RunServer(const std::filesystem::path& program, const int ends[2]) {
        // Xvfb is sent SIGTERM if the benchmark dies first, so no server outlives it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(ends[0]);
        // Its notes about missing fonts and extensions would only clutter the report.
        const int nowhere = open("/dev/null", O_RDWR);
        dup2(nowhere, STDIN_FILENO);
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
        const std::string reportTo = std::to_string(ends[1]);
        execl(program.c_str(), "Xvfb", "-displayfd", reportTo.c_str(), "-nolisten", "tcp", "-screen", "0",
              "1280x1024x24", static_cast<char*>(nullptr));
        // Reached only when execl fails; _exit keeps the child from running the parent's copied
        // exit handlers and static destructors.
        _exit(127);
    }

    void Stop() {
        kill(mServer, SIGTERM);
        waitpid(mServer, nullptr, 0);
    }

    pid_t mServer = -1;
    std::string mName;
};

}  // namespace

bool HasVirtualDisplay() { return XvfbPath().has_value(); }

const std::string& VirtualDisplayName() {
    static const Xvfb server;
    return server.Name();
}

}  // namespace norvanta::bench
