// Jet's dates as the texts the reader copies them into ("1995-01-31 00:00:00"), so that comparing the texts
// compares the dates: the #date# literals of Jet SQL, and the values of date columns.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace norvanta::access::query {

// The text between the #s, as Access writes it: month/day/year (#1/31/95#), or year-month-day (#1995-01-31#), and
// an optional time (#1/31/95 2:30:00 PM#), or a time alone (on Access's day zero, 1899-12-30). Two-digit years
// 30 to 99 are 1930 to 1999, 00 to 29 are 2000 to 2029, as Access reads them; a year of three or four digits is
// the one written, from 100 (#1/1/100#, Access's first day) to 9999. Nothing for anything else.
std::optional<std::string> JetDateText(std::string_view literal);

// A date column's value, days since Access's day zero (1899-12-30) with the time of day as the fraction, as text
// to the second. Before day zero the fraction still counts forwards (-1.25 is 1899-12-29 06:00:00). Nothing for a
// value outside the years 100 to 9999, which Access does not store.
std::optional<std::string> JetDateTimeText(double days);

}  // namespace norvanta::access::query
