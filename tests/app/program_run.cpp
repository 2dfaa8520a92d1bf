#include "tests/app/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

namespace norvanta::test {

namespace {

constexpr std::chrono::seconds kHangLimit{60};

// Qt's offscreen platform says this when any window is shown; the program has no say in it.
constexpr std::string_view kOffscreenNotice = "This plugin does not support propagateSizeHints()";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A folder of its own for Qt's runtime files, so that Qt does not warn that XDG_RUNTIME_DIR is unset; removed
// when the tests end.
const std::string& RuntimeFolder() {
    struct Folder {
        std::string path;
        Folder() : path((std::filesystem::temp_directory_path() / "norvanta-runtime-XXXXXX").string()) {
            if (!mkdtemp(path.data())) throw std::runtime_error("cannot make a runtime folder");
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

}  // namespace

ProgramRun RunProgram(const std::filesystem::path& folder, const std::vector<std::string>& arguments) {
    std::array<int, 2> out{}, err{};
    if (pipe2(out.data(), O_CLOEXEC) != 0 || pipe2(err.data(), O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const std::string runtime = RuntimeFolder();
    std::vector<char*> argv{const_cast<char*>(NORVANTA_PROGRAM)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        if (chdir(folder.c_str()) != 0) _exit(126);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("QT_PLUGIN_PATH", NORVANTA_TEST_PLUGINS, 1);
        setenv("QT_QPA_GENERIC_PLUGINS", "norvanta-window-closer", 1);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        execv(NORVANTA_PROGRAM, argv.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);

    std::array<std::string, 2> text;
    std::array<pollfd, 2> fds{pollfd{out[0], POLLIN, 0}, pollfd{err[0], POLLIN, 0}};
    const auto deadline = std::chrono::steady_clock::now() + kHangLimit;
    ProgramRun run;
    int open = 2;
    while (open > 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            kill(child, SIGKILL);
            run.hung = true;
            break;
        }
        if (poll(fds.data(), fds.size(), static_cast<int>(left.count())) < 0 && errno != EINTR) break;
        for (size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                text[i].append(buffer, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& fd : fds)
        if (fd.fd >= 0) close(fd.fd);

    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    run.seen = Lines(text[0]);
    for (std::string& line : Lines(text[1]))
        if (line != kOffscreenNotice) run.errors.push_back(std::move(line));
    return run;
}

}  // namespace norvanta::test
