// The lines a scenario prints, formatted in one place so that both toolkits print them alike.
#pragma once

#include "platform/geo/geometry.h"
#include "tools/scenario/person.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvanta::scenario {

// text in double quotes, with " and \ escaped by a backslash.
std::string Quote(std::string_view text);

// cmbZona "TEXT" ["item", "item", ...]: the items sorted by code unit, repeats kept.
std::string ShowLine(data::Level list, const ListView& view);
// input "TITLE" "PROMPT" -> "ANSWER", or -> cancel.
std::string InputLine(std::string_view title, std::string_view prompt, const std::optional<std::string>& answer);
// message "TITLE" "TEXT"
std::string MessageLine(std::string_view title, std::string_view text);
// result N "TEXT" for each result, N from 1; result none when there is none.
std::vector<std::string> ResultLines(const std::vector<std::string>& results);
// bold N "TEXT" for each result, N from 1, with each of its bold parts in [ and ]; bold none when there is none.
std::vector<std::string> BoldLines(const std::vector<ui::ResultLine>& results);
// mark LEVEL "NAME" (LEVEL zona, regione or provincia), or mark none.
std::string MarkLine(const std::optional<ui::MapPlace>& marked);
// mapview S W N E: the box of degrees shown, south, west, north and east, to two decimals.
std::string MapViewLine(const geo::Box& degrees);
// HEAD: n1 n2 ...; nothing after the colon when numbers is empty.
std::string NumbersLine(std::string_view head, const std::vector<int>& numbers);

}  // namespace norvanta::scenario
