// How far a long conversion or dump has got, for a person watching it: one line on standard error, shown once the
// work has run for a second and only when standard error is a terminal, rewritten as the work goes on and erased
// when it ends. Nothing is written otherwise: not for work that ends within a second, and never into a file or a
// pipe that collects the errors.
#pragma once

#include "data/message.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace norvanta::mkdb {

class Progress {
public:
    explicit Progress(data::Wording words);  // on standard error, when it is a terminal
    ~Progress();                             // erases the line, if one was shown
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // places: how many the work has done so far; share, when known: how much of the whole that is, from 0 to 1.
    void Update(std::uint64_t places, std::optional<double> share = std::nullopt);

private:
    using Clock = std::chrono::steady_clock;

    data::Wording mWords;
    bool mTerminal;
    Clock::time_point mStart;
    Clock::time_point mNextShow;
    bool mShown = false;
};

}  // namespace norvanta::mkdb
