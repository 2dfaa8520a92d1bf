/*
 * Pairs expected and printed lines by position, up to the longer list, and records each mismatch
 * or unmatched line.
 */
#include "tools/scenario/check.h"

#include <algorithm>

namespace norvanta::scenario {

std::vector<Difference> CompareStep(const std::vector<ExpectedLine>& expected, const std::vector<std::string>& got,
                                    int stepLine) {
    std::vector<Difference> differences;
    for (std::size_t i = 0; i < std::max(expected.size(), got.size()); ++i) {
        if (i < expected.size() && i < got.size()) {
            if (expected[i].text != got[i]) differences.push_back({expected[i].line, expected[i].text, got[i]});
        } else if (i < expected.size()) {
            differences.push_back({expected[i].line, expected[i].text, std::nullopt});
        } else {
            // A printed line with no expected line has no line of its own in the file, so it is
            // reported at stepLine.
            differences.push_back({stepLine, std::nullopt, got[i]});
        }
    }
    return differences;
}

}  // namespace norvanta::scenario
