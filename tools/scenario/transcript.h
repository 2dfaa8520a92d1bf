// The lines a scenario prints, formatted in one place so that both toolkits print them alike.
#pragma once

#include "tools/scenario/person.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {

// Text in double quotes, with " and \ escaped by a backslash.
std::string Quote(std::string_view Text);

// cmbZona "TEXT" ["item", "item", ...]: the items sorted by code unit, repeats kept.
std::string ShowLine(ui::Control List, const ListView& View);
// input "TITLE" "PROMPT" -> "ANSWER", or -> cancel.
std::string InputLine(std::string_view Title, std::string_view Prompt, const std::optional<std::string>& Answer);
// message "TITLE" "TEXT"
std::string MessageLine(std::string_view Title, std::string_view Text);
// HEAD: n1 n2 ...; nothing after the colon when Numbers is empty.
std::string NumbersLine(std::string_view Head, const std::vector<int32_t>& Numbers);

}  // namespace scenario
