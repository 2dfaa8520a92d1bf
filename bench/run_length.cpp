/*
 * Reads how long this benchmark run is from the environment: NORVANTA_BENCH_RUN chooses Short or
 * Full, and Count lets NORVANTA_BENCH_<name> replace a count's default for that run.
 */
#include "bench/run_length.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace norvanta::bench {

Run ThisRun() {
    const char* run = std::getenv("NORVANTA_BENCH_RUN");
    return run != nullptr && std::string(run) == "full" ? Run::Full : Run::Short;
}

bool Measured(Run run) { return run == Run::Short || ThisRun() == Run::Full; }

int Count(const char* name, int shortRun, int fullRun) {
    const std::string variable = std::string("NORVANTA_BENCH_") + name;
    const char* value = std::getenv(variable.c_str());
    if (value == nullptr) return ThisRun() == Run::Full ? fullRun : shortRun;
    const std::string text = value;
    std::size_t used = 0;
    int count = 0;
    try {
        count = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // std::stoi skips leading blanks and stops at the first non-digit, so "12x" stops with used at
    // 2 of 3 and is refused, as are zero and negatives.
    if (used == 0 || used != text.size() || count <= 0)
        throw std::invalid_argument(variable + " must be a positive whole number, not \"" + text + "\"");
    return count;
}

}  // namespace norvanta::bench
