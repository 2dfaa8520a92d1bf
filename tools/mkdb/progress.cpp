#include "tools/mkdb/progress.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace norvanta::mkdb {

namespace {

// A person reads the line after a second of waiting; rewriting it more often than this only costs time.
constexpr std::chrono::seconds kQuietFor{1};
constexpr std::chrono::milliseconds kRewriteEvery{200};

// The line is written with write(2), unbuffered, so that it is seen at once and never mixes with a message that
// std::cerr holds back.
void Write(const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t wrote = write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (wrote <= 0) return;  // a lost progress line is no failure
        done += static_cast<std::size_t>(wrote);
    }
}

// Carriage return and erase to the end of the line.
constexpr const char* kEraseLine = "\r\x1b[K";

}  // namespace

Progress::Progress(data::Wording words)
    : mWords(std::move(words)),
      mTerminal(isatty(STDERR_FILENO) == 1),
      mStart(Clock::now()),
      mNextShow(mStart + kQuietFor) {}

Progress::~Progress() {
    if (mShown) Write(kEraseLine);
}

void Progress::Update(std::uint64_t places, std::optional<double> share) {
    if (!mTerminal) return;
    const Clock::time_point now = Clock::now();
    if (now < mNextShow) return;
    mNextShow = now + kRewriteEvery;
    std::string line =
        std::string(kEraseLine) + "norvanta-mkdb: " + mWords(data::Message(NORVANTA_TEXT("mkdb", "%1 luoghi"), places));
    if (share) line += " (" + std::to_string(static_cast<int>(*share * 100)) + "%)";
    Write(line);
    mShown = true;
}

}  // namespace norvanta::mkdb
