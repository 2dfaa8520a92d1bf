// The #date# literals of Jet SQL, as the texts the reader copies dates into ("1995-01-31 00:00:00"), so that
// comparing them compares the dates.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace norvanta::access {

// The text between the #s, as Access writes it: month/day/year (#1/31/95#), or year-month-day (#1995-01-31#), and
// an optional time (#1/31/95 2:30:00 PM#), or a time alone (on Access's day zero, 1899-12-30). Two-digit years
// 30 to 99 are 1930 to 1999, 00 to 29 are 2000 to 2029, as Access reads them. Nothing for anything else.
std::optional<std::string> JetDateText(std::string_view literal);

}  // namespace norvanta::access
