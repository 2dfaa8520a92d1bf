// Runs a helper program on an open file and collects what it writes, within a deadline and a size bound. The
// helper gets the file as its standard input, writes its answer on its standard output (a pipe), has its standard
// error sent nowhere and no other descriptor of ours, and an environment without the MDB* variables that change how
// libmdb reads a file, in which glibc's allocator is told to serve a process whose memory only grows. The launcher the
// tests and benchmarks share (support/child_process.h) does none of that, and the programs link nothing of theirs: this
// one is the programs' own.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace norvanta::access {

struct HelperOutcome {
    enum class End {
        Exited,    // Code: its exit status
        Signaled,  // Code: the signal that ended it
        TimedOut,  // killed at the deadline
        TooLong,   // killed for writing more than the bound
    };
    End end = End::Exited;
    int code = 0;
};

// The helper could not be started; Code is the errno of the failed exec.
class HelperStartError : public std::runtime_error {
public:
    HelperStartError(int code, const std::string& what) : std::runtime_error(what), mCode(code) {}
    int Code() const { return mCode; }

private:
    int mCode;
};

// Starts Program with Arguments and File as standard input, and hands Output what it writes, a piece at a time as
// it comes; returns once it has ended, or once it was killed for passing Deadline (counted from the start) or for
// writing more than MaxOutput bytes. Throws HelperStartError when it cannot be started, std::system_error when the
// system refuses a pipe or a wait; what Output throws comes out, the helper killed.
HelperOutcome RunHelper(const std::filesystem::path& program, const std::vector<std::string>& arguments, int file,
                        size_t maxOutput, std::chrono::milliseconds deadline,
                        const std::function<void(std::string_view)>& output);

}  // namespace norvanta::access
