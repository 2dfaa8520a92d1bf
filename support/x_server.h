// An X server of our own: Xvfb on a display that no other server uses, for the tests and benchmarks that run the
// window on a real X server (xcb) rather than offscreen. It ends with the object.
#pragma once

#include "support/child_process.h"

#include <filesystem>
#include <optional>
#include <string>

namespace norvanta::support {

// Where PATH finds program; nothing when it finds no program of that name that may be run.
std::optional<std::filesystem::path> FindProgram(const std::string& program);

class XServer {
public:
    // Starts Xvfb. Throws std::runtime_error when it is not installed or does not start.
    XServer();

    // The display to set DISPLAY to: ":N".
    const std::string& Display() const { return mDisplay; }

private:
    ChildProcess mServer;
    std::string mDisplay;
};

}  // namespace norvanta::support
