/*
 * Picks the Qt platforms a benchmark measures on and builds the environment that puts a program on
 * one. The X server and cache folder are function statics, made on first use and shared by every
 * launch of the run.
 */
#include "bench/processes/platforms.h"

#include "bench/run_length.h"

#include "support/temp_folder.h"
#include "support/x_server.h"

#include <benchmark/benchmark.h>

namespace norvanta::bench {

namespace {

// Only the first call starts the server; later calls reuse its display.
const std::string& VirtualDisplayName() {
    static const support::XServer server;
    return server.Display();
}

}  // namespace

std::vector<std::string> Platforms(const std::string& prefix) {
    if (!Measured(Run::Full)) return {"offscreen"};
    if (support::FindProgram("Xvfb")) return {"offscreen", "xcb"};
    // Without Xvfb the xcb figures still show in the report, as one benchmark that skips with the
    // reason.
    benchmark::RegisterBenchmark((prefix + "/xcb").c_str(), [](benchmark::State& state) {
        for (auto _ : state) state.SkipWithError("Xvfb is not installed: no figures on a real X server");
    })->Iterations(1);
    return {"offscreen"};
}

std::map<std::string, std::string> PlatformEnvironment(const std::string& platform) {
    static const support::TempFolder cache;
    std::map<std::string, std::string> environment{{"QT_QPA_PLATFORM", platform},
                                                   {"XDG_CACHE_HOME", cache.Path().string()}};
    // Only xcb asks for the display, so offscreen launches never start the server.
    if (platform == "xcb") environment["DISPLAY"] = VirtualDisplayName();
    return environment;
}

}  // namespace norvanta::bench
