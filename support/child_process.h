// Programs that the tests and the benchmarks start as child processes: the program itself, its tools, the
// benchmarks' probes and an X server. A child reads nothing (its standard input is /dev/null) and writes its
// standard output and standard error into pipes of ours; it is killed once its time limit has passed, and ends when
// the thread that started it ends, so that a test or a benchmark stopped midway leaves nothing running.
//
// The programs themselves never use this: the Access reader is started by a launcher of its own that hands it one
// open file and nothing else, under limits (platform/access/helper_process.h).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace norvanta::support {

inline constexpr std::chrono::milliseconds kNoTimeLimit = std::chrono::milliseconds::max();

// Where a child's standard error goes: apart (Ended::errors), into its standard output as 2>&1 sends it, nowhere
// (for a child that runs long and may say much that nobody reads), or apart through a terminal of ours (a
// pseudo-terminal), for a child that writes to a terminal what it writes nowhere else.
enum class StandardError { Apart, IntoOutput, Nowhere, Terminal };

// Every member has a default, so that a command names only what it needs ({.program = ..., .folder = ...}).
struct Command {
    std::filesystem::path program = {};
    std::vector<std::string> arguments = {};              // those after the program's own name
    std::filesystem::path folder = {};                    // its current folder; empty for ours
    std::map<std::string, std::string> environment = {};  // variables set in ours or replacing ours
    StandardError standardError = StandardError::Apart;
    std::chrono::milliseconds timeLimit = std::chrono::minutes(1);  // counted from its start
};

struct Ended {
    int exitStatus = -1;  // -1 when it did not exit on its own (a signal ended it, or it was killed)
    bool hung = false;    // killed for running past its time limit
    std::string output;   // its standard output, but for the lines ReadLine already gave
    std::string errors;   // its standard error, when it goes apart
};

class ChildProcess {
public:
    // Starts command. Throws std::system_error when the system refuses a pipe or a process, or the program cannot be
    // started in that folder (the error names the program).
    explicit ChildProcess(const Command& command);
    // Ends a child still running (SIGTERM, then SIGKILL after a second) and waits for it.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of its standard output, without its end of line; nothing once its output has ended, or once its
    // time limit has passed (then it is killed, and Wait says it hung). A last line with no end of line is a line.
    std::optional<std::string> ReadLine();

    // Waits until it has ended, reading what it writes meanwhile; kills it at its time limit. Call it once.
    Ended Wait();

private:
    // Reads what is ready on its pipes, waiting at most until the deadline; false once both pipes have ended or the
    // deadline has passed (when the child is killed).
    bool ReadSome();
    void Kill();

    pid_t mChild = -1;
    int mOutput = -1;
    int mErrors = -1;
    std::chrono::steady_clock::time_point mDeadline;
    bool mHung = false;
    bool mWaited = false;
    std::string mOutputText;
    std::string mErrorsText;
};

// Runs command to its end (or its time limit) and gives what it wrote.
Ended Run(const Command& command);

}  // namespace norvanta::support
