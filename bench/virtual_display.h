// An X server of the benchmarks' own: Xvfb on a display that no other server uses, started on first use and
// stopped when the benchmark program ends. The server is the program's child and is told to end with it, so
// it never outlives a benchmark run that is killed.
#pragma once

#include <optional>
#include <string>

namespace norvanta::bench {

// Whether Xvfb can be started (it is on the PATH).
bool HasVirtualDisplay();

// The display's name, such as ":99", starting the server on first use. Throws when the server does not start.
const std::string& VirtualDisplayName();

}  // namespace norvanta::bench
