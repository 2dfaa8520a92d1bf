// Access's arithmetic where SQLite's differs: how it rounds a number to a whole number or to some decimals, the
// ranges its conversions keep to, and how it shows a single. The Jet functions (jet_functions.h) and the reader's
// decoding of a file's numbers compute through here.
#pragma once

#include <cstdint>
#include <optional>

namespace norvanta::access::query {

// number rounded to a whole number as Access rounds, a half to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5
// gives -2 (SQLite's round gives 3, 4, -3).
double RoundHalfEven(double number);

// number rounded to digits decimals (0 or more) the same way, as Round(number, digits) does it: the number scaled by
// 10^digits, rounded, scaled back, so that Round(0.125, 2) is 0.12 and Round(0.135, 2) 0.14. A number that the
// scaling takes past what a double holds comes back as it is.
double RoundHalfEven(double number, std::int64_t digits);

// number rounded as RoundHalfEven does, when the whole number is within [low, high]; nothing past them, where Access
// reports an overflow. NaN is past them.
std::optional<std::int64_t> WholeWithin(double number, std::int64_t low, std::int64_t high);

// A single (a 4-byte float) as Access shows it, to its seven significant digits: 0.05 rather than 0.0500000007.
double SingleAsShown(float number);

}  // namespace norvanta::access::query
