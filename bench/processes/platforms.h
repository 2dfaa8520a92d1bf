// The Qt platforms that figures of launched programs are measured on: offscreen in every run, and in the full run
// also xcb, on an X server of the benchmarks' own: Xvfb on a display that no other server uses, started on first
// use and stopped when the benchmark program ends (a child process that ends with it, even when it is killed).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace norvanta::bench {

// The platforms of this run, offscreen first. Where the full run has no Xvfb to start, it registers prefix + "/xcb"
// as a benchmark that reports it skipped and why, and gives offscreen alone.
std::vector<std::string> Platforms(const std::string& prefix);

// The environment that puts a Qt program on platform: QT_QPA_PLATFORM and, for xcb, the server's DISPLAY, starting
// the server on first use; and XDG_CACHE_HOME, a folder of the run's own, so that what the program keeps between
// start-ups (its map's picture) stays out of the person's cache. Throws when the server does not start.
std::map<std::string, std::string> PlatformEnvironment(const std::string& platform);

}  // namespace norvanta::bench
