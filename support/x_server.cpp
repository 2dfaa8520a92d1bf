#include "support/x_server.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace norvanta::support {

namespace {

// Its notes about missing fonts and extensions would only clutter what a test or a benchmark reports.
Command XvfbCommand() {
    const std::optional<std::filesystem::path> program = FindProgram("Xvfb");
    if (!program) throw std::runtime_error("Xvfb is not installed");
    return {.program = *program,
            .arguments = {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"},
            .standardError = StandardError::Nowhere,
            .timeLimit = kNoTimeLimit};
}

}  // namespace

std::optional<std::filesystem::path> FindProgram(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

// With -displayfd the server picks a free display and writes its number once it takes connections.
XServer::XServer() : mServer(XvfbCommand()) {
    const std::optional<std::string> display = mServer.ReadLine();
    if (!display || display->empty()) throw std::runtime_error("Xvfb did not start");
    mDisplay = ':' + *display;
}

}  // namespace norvanta::support
