// A stand-in for norvanta-access-reader that misbehaves in the way its one argument (where the real helper gets
// the query's name) asks, so that the tests see what the program makes of a helper that crashes, hangs, or
// answers garbage or too much.
#include "platform/access/helper_limits.h"
#include "platform/access/refusal.h"
#include "platform/access/reply.h"

#include <sys/stat.h>

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace {

void Write(const std::string& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(STDOUT_FILENO, bytes.data() + written, bytes.size() - written);
        if (n <= 0) std::exit(1);
        written += static_cast<size_t>(n);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    namespace reply = norvanta::access::reply;
    const std::string mode = argc > 1 ? argv[1] : "";
    // The reply's magic: an empty reply less its end record ('D' and a count of 4 bytes).
    // The file the program hands over, as the real helper sees it: its size sets the reply's bounds.
    struct stat file {};
    fstat(STDIN_FILENO, &file);
    const auto fileBytes = static_cast<uint64_t>(file.st_size);
    const std::string empty = reply::Writer(fileBytes).Done();
    const std::string magic = empty.substr(0, empty.size() - 5);
    if (mode == "two rows") {
        reply::Writer writer(fileBytes);
        writer.Row({"Nord", "Alpina", "Ab", "a"});
        writer.Row({std::nullopt, "Alpina", "Ab", std::nullopt});
        Write(writer.Done());
    } else if (mode == "rows, then a refusal") {
        reply::Writer writer(fileBytes);
        writer.Row({"Nord", "Alpina", "Ab", "a"});
        Write(writer.Take());
        Write(writer.Refused(
            norvanta::access::QueryRefusal(
                "rows, then a refusal",
                norvanta::data::Message(NORVANTA_TEXT("access", "non si può eseguire (%1)"), "out of memory"))
                .Said()));
    } else if (mode == "garbage, then crash") {
        Write(magic + "X");
        std::signal(SIGSEGV, SIG_DFL);
        std::raise(SIGSEGV);
    } else if (mode == "a refusal") {
        Write(reply::Writer::Refuse(
            norvanta::access::QueryRefusal("a refusal", NORVANTA_TEXT("access", "non esiste")).Said()));
    } else if (mode == "crash") {
        // As a crash ends a process with no handler for it (a sanitizer build has one: it reports, then exits 1).
        std::signal(SIGSEGV, SIG_DFL);
        std::raise(SIGSEGV);
    } else if (mode == "abort") {
        std::signal(SIGABRT, SIG_DFL);
        std::abort();
    } else if (mode == "hang") {
        for (;;) pause();
    } else if (mode == "half a reply, then hang") {
        Write(magic + "R");
        for (;;) pause();
    } else if (mode == "exit 3") {
        return 3;
    } else if (mode == "garbage") {
        Write("this is no reply");
    } else if (mode == "rows, then garbage") {
        Write(empty + "garbage");
    } else if (mode == "a name too long") {
        const std::string name(norvanta::data::kMaxNameBytes + 1, 'x');
        Write(magic + "R" + "\1" + std::string("\x41\x42\x0F\0", 4) + name + std::string(3, '\0') + "D" +
              std::string("\1\0\0\0", 4));
    } else if (mode == "flood") {
        const std::string chunk(1 << 20, 'R');
        for (uint64_t sent = 0; sent <= norvanta::access::MaxReplyBytes(fileBytes); sent += chunk.size()) Write(chunk);
    } else {
        return 2;
    }
    return 0;
}
