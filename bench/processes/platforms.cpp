#include "bench/processes/platforms.h"

#include "bench/run_length.h"

#include "support/child_process.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace norvanta::bench {

namespace {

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
    Xvfb() : mServer(Command()) {
        // With -displayfd the server picks a free display and writes its number once it takes connections.
        const std::optional<std::string> display = mServer.ReadLine();
        if (!display || display->empty()) throw std::runtime_error("Xvfb did not start");
        mName = ':' + *display;
    }

    const std::string& Name() const { return mName; }

private:
    // Its notes about missing fonts and extensions would only clutter the report.
    static support::Command Command() {
        const std::optional<std::filesystem::path> program = XvfbPath();
        if (!program) throw std::runtime_error("Xvfb is not installed");
        return {.program = *program,
                .arguments = {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"},
                .standardError = support::StandardError::Nowhere,
                .timeLimit = support::kNoTimeLimit};
    }

    support::ChildProcess mServer;
    std::string mName;
};

const std::string& VirtualDisplayName() {
    static const Xvfb server;
    return server.Name();
}

}  // namespace

std::vector<std::string> Platforms(const std::string& prefix) {
    if (!Measured(Run::Full)) return {"offscreen"};
    if (XvfbPath()) return {"offscreen", "xcb"};
    benchmark::RegisterBenchmark((prefix + "/xcb").c_str(), [](benchmark::State& state) {
        for (auto _ : state) state.SkipWithError("Xvfb is not installed: no figures on a real X server");
    })->Iterations(1);
    return {"offscreen"};
}

std::map<std::string, std::string> PlatformEnvironment(const std::string& platform) {
    static const support::TempFolder cache;
    std::map<std::string, std::string> environment{{"QT_QPA_PLATFORM", platform},
                                                   {"XDG_CACHE_HOME", cache.Path().string()}};
    if (platform == "xcb") environment["DISPLAY"] = VirtualDisplayName();
    return environment;
}

}  // namespace norvanta::bench
