#include "platform/access/helper_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

extern char** environ;

namespace norvanta::access {

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

// A descriptor closed by its destructor.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : mFd(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return mFd; }
    void Close() {
        if (mFd >= 0) close(mFd);
        mFd = -1;
    }

private:
    int mFd;
};

// The pipe's two ends, both at 3 or above, so that neither is one of the standard descriptors the child's set-up
// overwrites.
std::array<int, 2> Pipe() {
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0) Fail("pipe2");
    for (int& end : ends) {
        if (end > 2) continue;
        const int moved = fcntl(end, F_DUPFD_CLOEXEC, 3);
        close(end);
        if (moved < 0) Fail("fcntl");
        end = moved;
    }
    return ends;
}

// How glibc's allocator serves the helper, a short process whose memory only grows until it exits: from huge pages
// where the system gives them (transparent huge pages "madvise"), and large blocks from the heap rather than mapped
// one by one, so that memory freed is used again rather than faulted in anew. At 150,000 places the helper takes
// 1,246 page faults instead of 17,142, and BM_AccessVsSqlite/grown_150000 reads in 207 ms against 249 (medians of
// three runs in turn); at 9,000, 775 faults instead of 1,234. Its peak resident memory grows, as huge pages are
// filled whole and freed blocks stay in the heap: 73 MB instead of 60 at 150,000 places, 10.8 instead of 9.3 at
// 9,000 (/usr/bin/time), for the quarter of a second it lives. The caller's own tunables come first, so that these
// two are ours.
constexpr std::string_view kAllocatorTunables = "glibc.malloc.hugetlb=1:glibc.malloc.mmap_threshold=33554432";

// The caller's environment, less what would change how libmdb reads (MDB_ICONV, MDB_JET3_CHARSET, MDBOPTS...), with
// the allocator's tunables.
std::vector<std::string> HelperEnvironment() {
    constexpr std::string_view kTunables = "GLIBC_TUNABLES=";
    std::string tunables(kTunables);
    std::vector<std::string> out;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string_view variable = *entry;
        if (variable.starts_with("MDB")) continue;
        if (!variable.starts_with(kTunables)) {
            out.emplace_back(variable);
            continue;
        }
        const std::string_view theirs = variable.substr(kTunables.size());
        if (!theirs.empty()) tunables.append(theirs).append(":");
    }
    out.push_back(tunables.append(kAllocatorTunables));
    return out;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& text : texts) out.push_back(text.data());
    out.push_back(nullptr);
    return out;
}

// A started child, killed and reaped by the destructor unless it was reaped already.
class Child {
public:
    // Through syscall(): glibc 2.36's <sys/pidfd.h> declares pidfd_open without C linkage.
    explicit Child(pid_t pid) : mPid(pid), mPidFd(static_cast<int>(syscall(SYS_pidfd_open, pid, 0))) {
        if (mPidFd.Get() < 0) {
            const int error = errno;
            Kill();
            errno = error;
            Fail("pidfd_open");
        }
    }
    ~Child() { Kill(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    int PidFd() const { return mPidFd.Get(); }
    bool Reaped() const { return mReaped; }

    // Waits for the child, which has ended, and returns how.
    HelperOutcome::End Reap(int& code) {
        int status = 0;
        while (waitpid(mPid, &status, 0) < 0)
            if (errno != EINTR) Fail("waitpid");
        mReaped = true;
        if (WIFSIGNALED(status)) {
            code = WTERMSIG(status);
            return HelperOutcome::End::Signaled;
        }
        code = WEXITSTATUS(status);
        return HelperOutcome::End::Exited;
    }

    void Kill() {
        if (mReaped) return;  // its pid may belong to another process by now
        kill(mPid, SIGKILL);
        int status = 0;
        while (waitpid(mPid, &status, 0) < 0 && errno == EINTR) {}
        mReaped = true;
    }

private:
    pid_t mPid;
    Descriptor mPidFd;
    bool mReaped = false;
};

}  // namespace

HelperOutcome RunHelper(const std::filesystem::path& program, const std::vector<std::string>& arguments, int file,
                        size_t maxOutput, std::chrono::milliseconds deadline,
                        const std::function<void(std::string_view)>& output) {
    const Clock::time_point end = Clock::now() + deadline;
    const auto [readEnd, writeEnd] = Pipe();
    Descriptor reading(readEnd), writing(writeEnd);

    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = HelperEnvironment();
    std::vector<char*> argvPointers = Pointers(argv), environmentPointers = Pointers(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, file, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, writing.Get(), STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argvPointers.data(), environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw HelperStartError(spawned, "cannot start " + program.string() + ": " + std::strerror(spawned));
    Child child(pid);
    writing.Close();  // the child holds the only write end now: its exit closes the pipe

    HelperOutcome outcome;
    size_t written = 0;
    bool pipeOpen = true;
    std::array<char, 65536> buffer;
    while (pipeOpen || !child.Reaped()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) {
            child.Kill();
            outcome.end = HelperOutcome::End::TimedOut;
            return outcome;
        }
        std::array<pollfd, 2> watched{pollfd{pipeOpen ? reading.Get() : -1, POLLIN, 0},
                                      pollfd{child.Reaped() ? -1 : child.PidFd(), POLLIN, 0}};
        const int ready = poll(watched.data(), watched.size(), static_cast<int>(std::min<long long>(left, 60'000)));
        if (ready < 0 && errno != EINTR) Fail("poll");
        if (ready <= 0) continue;
        if (watched[0].revents) {
            const ssize_t got = read(reading.Get(), buffer.data(), buffer.size());
            if (got < 0 && errno != EINTR && errno != EAGAIN) Fail("read");
            if (got == 0) pipeOpen = false;
            if (got > 0) written += static_cast<size_t>(got);
            if (written > maxOutput) {
                child.Kill();
                outcome.end = HelperOutcome::End::TooLong;
                return outcome;
            }
            if (got > 0) output(std::string_view(buffer.data(), static_cast<size_t>(got)));
        }
        if (watched[1].revents) outcome.end = child.Reap(outcome.code);
    }
    return outcome;
}

}  // namespace norvanta::access
