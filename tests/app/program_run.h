// Runs the real program (build/norvanta) the way a person starts it: in a folder, which becomes its current
// directory, with Qt offscreen and the window closer plugin standing in for the person (window_closer.cpp).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace norvanta::test {

struct ProgramRun {
    int exitStatus = -1;              // -1 when the program did not exit on its own (killed, or a signal)
    bool hung = false;                // killed after kHangLimit
    std::vector<std::string> seen;    // what the window closer reported, line by line
    std::vector<std::string> errors;  // the program's standard error, line by line
};

// A bound on the memory the program may take, as ulimit sets it: on its data (-d, RLIMIT_DATA), or on its whole
// address space (-v, RLIMIT_AS), which its threads' stacks and the libraries it maps count against too. None when
// kib is 0.
struct MemoryLimit {
    char option = 'd';
    std::int64_t kib = 0;
};

// Starts the program in folder, with arguments after its name, and waits for it to end. A program still running
// after a minute is taken to hang and killed; that is far beyond the program's own bound on reading
// (norvanta::storage::MaxReadTime, ten seconds for a small file).
// environment holds variables set for the program alone, by name; where it sets no language, the program speaks
// Italian (in C.UTF-8), whatever the desktop of whoever runs the tests asks for.
ProgramRun RunProgram(const std::filesystem::path& folder, const std::vector<std::string>& arguments = {},
                      std::map<std::string, std::string> environment = {}, MemoryLimit limit = {});

}  // namespace norvanta::test
