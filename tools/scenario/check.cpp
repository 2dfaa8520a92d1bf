#include "tools/scenario/check.h"

#include <algorithm>

namespace scenario {

std::vector<Difference> CompareStep(const std::vector<ExpectedLine>& Expected, const std::vector<std::string>& Got,
                                    int StepLine)
{
    std::vector<Difference> Differences;
    for (size_t i = 0; i < std::max(Expected.size(), Got.size()); ++i) {
        if (i < Expected.size() && i < Got.size()) {
            if (Expected[i].Text != Got[i])
                Differences.push_back({Expected[i].Line, Expected[i].Text, Got[i]});
        } else if (i < Expected.size()) {
            Differences.push_back({Expected[i].Line, Expected[i].Text, std::nullopt});
        } else {
            Differences.push_back({StepLine, std::nullopt, Got[i]});
        }
    }
    return Differences;
}

}  // namespace scenario
