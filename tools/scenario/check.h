// Compares what one step of a scenario printed with the "> " lines the file expects of it.
#pragma once

#include "tools/scenario/script.h"

#include <optional>
#include <string>
#include <vector>

namespace norvanta::scenario {

// One line that differs: an expected line that was printed otherwise or not at all, or a printed line that was
// not expected (at line, the step's own line, since no expected line stands for it).
struct Difference {
    int line;
    std::optional<std::string> expected;
    std::optional<std::string> got;
};

std::vector<Difference> CompareStep(const std::vector<ExpectedLine>& expected, const std::vector<std::string>& got,
                                    int stepLine);

}  // namespace norvanta::scenario
