#include "tests/app/program_run.h"

#include "support/child_process.h"
#include "support/desktop_language.h"
#include "support/temp_folder.h"

#include <chrono>

namespace norvanta::test {

namespace {

// Room for the slowest case, ten seconds of the program's processor time, on a machine busy many times over.
constexpr std::chrono::minutes kHangLimit{3};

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
const std::filesystem::path& RuntimeFolder() {
    static const support::TempFolder folder;
    return folder.Path();
}

}  // namespace

ProgramRun RunProgram(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                      std::map<std::string, std::string> environment, MemoryLimit limit) {
    environment.insert({{"QT_QPA_PLATFORM", "offscreen"},
                        {"QT_PLUGIN_PATH", NORVANTA_TEST_PLUGINS},
                        {"QT_QPA_GENERIC_PLUGINS", "norvanta-window-closer"},
                        {"XDG_RUNTIME_DIR", RuntimeFolder().string()}});
    environment.merge(support::DesktopLanguage("C.UTF-8"));
    // A limit is set by a shell that then becomes the program, its arguments passed as they are ("$@").
    std::vector<std::string> limited;
    if (limit.kib > 0) {
        limited = {"-c",
                   std::string("ulimit -") + limit.option + " " + std::to_string(limit.kib) + " && exec \"$0\" \"$@\"",
                   NORVANTA_PROGRAM};
        limited.insert(limited.end(), arguments.begin(), arguments.end());
    }
    const support::Ended ended = support::Run({.program = limit.kib > 0 ? "/bin/sh" : NORVANTA_PROGRAM,
                                               .arguments = limit.kib > 0 ? limited : arguments,
                                               .folder = folder,
                                               .environment = environment,
                                               .timeLimit = kHangLimit});
    ProgramRun run{ended.exitStatus, ended.hung, Lines(ended.output), {}};
    for (std::string& line : Lines(ended.errors))
        if (line != kOffscreenNotice) run.errors.push_back(std::move(line));
    return run;
}

}  // namespace norvanta::test
