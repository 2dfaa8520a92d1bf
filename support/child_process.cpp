/*
 * Starts a program as a child process, captures its standard output and standard error through
 * pipes (or a pseudo-terminal), and reads them until the child ends or its deadline passes. The
 * constructor builds the argument and environment arrays before fork, so the child makes only
 * async-signal-safe calls, and a close-on-exec failure pipe tells the parent whether exec worked.
 * ReadSome is the one place that polls both ends, appends to mOutputText and mErrorsText, and
 * kills the child at the deadline; ReadLine and Wait both drive it. Wait reaps the child and sets
 * mWaited, which keeps the destructor from signalling it again.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>
#include <thread>
#include <utility>

extern char** environ;

namespace norvanta::support {

namespace {

using Clock = std::chrono::steady_clock;

std::system_error SystemError(int code, const std::string& what) { return {code, std::generic_category(), what}; }

// This process's environment with changes applied, as NAME=VALUE texts.
std::vector<std::string> Environment(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> all;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        // A variable named in changes is dropped here and added back below with its new value. For
        // example, HOME=/x with changes {HOME: /y} gives HOME=/y once. An entry with no '=' is
        // compared whole, since find gives npos and substr then takes it all.
        if (!changes.contains(text.substr(0, text.find('=')))) all.push_back(text);
    }
    for (const auto& [name, value] : changes) all.push_back(name + "=" + value);
    return all;
}

// The null-terminated array of pointers that exec takes; texts must outlive it.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    // The pointers point into texts, so texts must not grow or move while they are in use.
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

void CloseIfOpen(int& descriptor) {
    if (descriptor >= 0) close(descriptor);
    descriptor = -1;
}

// A pipe whose two ends are closed on exec (dup2 clears that for the copies a child keeps).
std::array<int, 2> MakePipe() {
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0) throw SystemError(errno, "cannot make a pipe");
    return ends;
}

// A pseudo-terminal as a pipe: what is written to its terminal end (the second) is read from its other end. Once
// every copy of the terminal end is closed, reading the other fails (EIO), which ends it as a pipe's end would.
std::array<int, 2> MakeTerminal() {
    std::array<int, 2> ends{};
    if (openpty(&ends[0], &ends[1], nullptr, nullptr, nullptr) != 0) throw SystemError(errno, "cannot make a terminal");
    // This keeps either end from leaking into later children; the child keeps only the copy that
    // dup2 makes.
    for (const int end : ends) fcntl(end, F_SETFD, FD_CLOEXEC);
    return ends;
}

// What the child runs between fork and exec. The parent may run other threads, so only async-signal-safe calls are
// made here; a failure is written as its errno to failure, which exec would otherwise close. errors < 0 sends
// standard error nowhere.
[[noreturn]] void BecomeChild(pid_t parent, const char* program, const char* folder, char* const* arguments,
                              char* const* environment, int output, int errors, int failure) {
    // The signal comes when the thread that forked ends, not only when the whole parent process
    // ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);  // the parent ended before the line above
    const int nothing = open("/dev/null", O_RDWR);
    const bool ready = nothing >= 0 && dup2(nothing, STDIN_FILENO) >= 0 && dup2(output, STDOUT_FILENO) >= 0 &&
                       dup2(errors >= 0 ? errors : nothing, STDERR_FILENO) >= 0 &&
                       (folder[0] == '\0' || chdir(folder) == 0);
    if (ready) execve(program, arguments, environment);
    const int code = errno;
    // The parent treats a full sizeof code read as failure, and end of file, which exec's closing
    // of this end gives, as success.
    [[maybe_unused]] const ssize_t written = write(failure, &code, sizeof code);
    _exit(127);
}

}  // namespace

ChildProcess::ChildProcess(const Command& command) {
    std::vector<std::string> argumentTexts{command.program.string()};
    argumentTexts.insert(argumentTexts.end(), command.arguments.begin(), command.arguments.end());
    std::vector<std::string> environmentTexts = Environment(command.environment);
    const std::vector<char*> arguments = Pointers(argumentTexts);
    const std::vector<char*> environment = Pointers(environmentTexts);
    const std::string folder = command.folder.string();

    std::array<int, 2> output = MakePipe();
    std::array<int, 2> errors{-1, -1};
    std::array<int, 2> failure{-1, -1};
    try {
        if (command.standardError == StandardError::Apart) errors = MakePipe();
        if (command.standardError == StandardError::Terminal) errors = MakeTerminal();
        failure = MakePipe();
    } catch (...) {
        for (int* end : {&output[0], &output[1], &errors[0], &errors[1]}) CloseIfOpen(*end);
        throw;
    }
    const pid_t parent = getpid();
    const auto start = Clock::now();
    mChild = fork();
    if (mChild == 0)
        BecomeChild(parent, argumentTexts.front().c_str(), folder.c_str(), arguments.data(), environment.data(),
                    output[1], command.standardError == StandardError::IntoOutput ? output[1] : errors[1], failure[1]);
    // errno is saved before the CloseIfOpen calls below can change it.
    const int forkError = errno;
    // The parent must drop its copies of the write ends. Otherwise reading output would never see
    // end of file, and the read of failure below would block for good.
    for (int* end : {&output[1], &errors[1], &failure[1]}) CloseIfOpen(*end);
    mOutput = output[0];
    mErrors = errors[0];
    if (mChild < 0) {
        CloseIfOpen(failure[0]);
        throw SystemError(forkError, "cannot start " + command.program.string());
    }
    // The deadline counts from just before fork. Time point max means ReadSome waits without a
    // limit.
    mDeadline = command.timeLimit == kNoTimeLimit ? Clock::time_point::max() : start + command.timeLimit;
    int code = 0;
    // This blocks until exec closes the write end (read gives 0) or the child writes its errno.
    const ssize_t reported = read(failure[0], &code, sizeof code);
    CloseIfOpen(failure[0]);
    if (reported == sizeof code) {
        // This reaps the child, which has called _exit(127), so the destructor does not signal it.
        Wait();
        throw SystemError(code, "cannot start " + command.program.string() + " in " +
                                    (folder.empty() ? std::string("this folder") : folder));
    }
}

ChildProcess::~ChildProcess() {
    CloseIfOpen(mOutput);
    CloseIfOpen(mErrors);
    // A reaped pid may already belong to another process, so it is not signalled.
    if (mWaited || mChild <= 0) return;
    kill(mChild, SIGTERM);
    const auto giveUp = Clock::now() + std::chrono::seconds(1);
    // The child gets one second to end, checked every 5 ms, before SIGKILL.
    while (waitpid(mChild, nullptr, WNOHANG) == 0) {
        if (Clock::now() > giveUp) {
            kill(mChild, SIGKILL);
            waitpid(mChild, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void ChildProcess::Kill() {
    // Closing both ends makes the next ReadSome return false. Wait's waitpid then reaps the killed
    // child.
    kill(mChild, SIGKILL);
    mHung = true;
    CloseIfOpen(mOutput);
    CloseIfOpen(mErrors);
}

bool ChildProcess::ReadSome() {
    if (mOutput < 0 && mErrors < 0) return false;
    int waitMs = -1;
    if (mDeadline != Clock::time_point::max()) {
        // Rounding up means that, say, 0.4 ms left gives a 1 ms wait rather than 0, which would
        // spin. The cap keeps the value within an int.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(mDeadline - Clock::now());
        if (left.count() <= 0) {
            Kill();
            return false;
        }
        waitMs = static_cast<int>(std::min<std::chrono::milliseconds::rep>(left.count(), 1 << 30));
    }
    // poll ignores an entry with a negative descriptor, so an end that is closed or was never made
    // reports nothing.
    std::array<pollfd, 2> ends{pollfd{mOutput, POLLIN, 0}, pollfd{mErrors, POLLIN, 0}};
    if (poll(ends.data(), ends.size(), waitMs) < 0) {
        // An interrupted poll counts as progress so that callers loop again.
        if (errno == EINTR) return true;
        throw SystemError(errno, "cannot wait for a child's output");
    }
    const std::array<std::pair<int*, std::string*>, 2> sinks{{{&mOutput, &mOutputText}, {&mErrors, &mErrorsText}}};
    for (std::size_t i = 0; i < ends.size(); ++i) {
        if (ends[i].fd < 0 || ends[i].revents == 0) continue;
        char buffer[4096];
        // A hang-up also sets revents. Then read gives 0, or an error from a terminal whose other
        // end closed, and that end is closed.
        const ssize_t n = read(ends[i].fd, buffer, sizeof buffer);
        if (n > 0)
            sinks[i].second->append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            CloseIfOpen(*sinks[i].first);
    }
    return true;
}

std::optional<std::string> ChildProcess::ReadLine() {
    for (;;) {
        // Lines already buffered are given before any more is read.
        const std::size_t end = mOutputText.find('\n');
        if (end != std::string::npos) {
            std::string line = mOutputText.substr(0, end);
            mOutputText.erase(0, end + 1);
            return line;
        }
        // After a kill, any partial text left stays for Wait's output.
        if (mHung) return std::nullopt;
        if (mOutput < 0) {
            if (mOutputText.empty()) return std::nullopt;
            return std::exchange(mOutputText, {});
        }
        ReadSome();
    }
}

Ended ChildProcess::Wait() {
    while (ReadSome()) {}
    int status = 0;
    while (waitpid(mChild, &status, 0) < 0 && errno == EINTR) {}
    mWaited = true;
    Ended ended;
    // A child ended by a signal leaves exitStatus at -1.
    if (WIFEXITED(status)) ended.exitStatus = WEXITSTATUS(status);
    ended.hung = mHung;
    ended.output = std::exchange(mOutputText, {});
    ended.errors = std::exchange(mErrorsText, {});
    return ended;
}

// The temporary is destroyed after Wait, and because mWaited is set, its destructor only closes
// descriptors.
Ended Run(const Command& command) { return ChildProcess(command).Wait(); }

}  // namespace norvanta::support
