// Compares what one step of a scenario printed with the "> " lines the file expects of it.
#pragma once

#include "tools/scenario/script.h"

#include <optional>
#include <string>
#include <vector>

namespace scenario {

// One line that differs: an expected line that was printed otherwise or not at all, or a printed line that
// was not expected (at Line, the step's own line, since no expected line stands for it).
struct Difference {
    int Line;
    std::optional<std::string> Expected;
    std::optional<std::string> Got;
};

std::vector<Difference> CompareStep(const std::vector<ExpectedLine>& Expected, const std::vector<std::string>& Got,
                                    int StepLine);

}  // namespace scenario
