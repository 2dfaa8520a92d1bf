// sandbox_probe ACTION [ARGUMENT]: puts on itself the system call limits of the Access reader (sandbox.h), then
// tries ACTION and writes "allowed" or "refused" (EPERM) on standard output, or ends as the action ends it. The
// sandbox test runs it to see what a helper taken over by a hostile file could still do.
#include "platform/access/reader/sandbox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Say(const std::string& text) { static_cast<void>(write(STDOUT_FILENO, text.data(), text.size())); }

void Report(long result) {
    if (result >= 0) return Say("allowed");
    Say(errno == EPERM ? "refused" : std::string("failed: ") + std::strerror(errno));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) return 2;
    const std::string action = argv[1];
    const char* argument = argc > 2 ? argv[2] : "";
    norvanta::access::reader::RestrictSystemCalls();
    struct stat status {};
    if (action == "signal itself") {
        Report(syscall(SYS_tgkill, getpid(), gettid(), 0));
    } else if (action == "signal another process") {
        const long pid = std::strtol(argument, nullptr, 10);
        Report(syscall(SYS_tgkill, pid, pid, 0));
    } else if (action == "abort") {
        std::abort();
    } else if (action == "status of a descriptor") {
        Report(fstat(STDIN_FILENO, &status));
    } else if (action == "status of a name") {
        Report(syscall(SYS_newfstatat, AT_FDCWD, argument, &status, 0));
    } else if (action == "status of a name from the current folder, as of a descriptor") {
        Report(syscall(SYS_newfstatat, AT_FDCWD, argument, &status, AT_EMPTY_PATH));
    } else if (action == "open a file") {
        Report(syscall(SYS_openat, AT_FDCWD, argument, O_RDONLY));
    } else {
        return 2;
    }
    return 0;
}
