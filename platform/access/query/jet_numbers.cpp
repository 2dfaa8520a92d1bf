#include "platform/access/query/jet_numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace norvanta::access::query {

// nearbyint rounds in the mode the process rounds in, which nothing here changes from its default: to nearest, a
// half to even.
double RoundHalfEven(double number) { return std::nearbyint(number); }

double RoundHalfEven(double number, std::int64_t digits) {
    // 10^23 and more is no exact double: no double has a digit that far after its point that rounding would change.
    if (digits > 22) return number;
    const double scale = std::pow(10.0, static_cast<double>(digits));
    const double scaled = number * scale;
    if (!std::isfinite(scaled)) return number;
    return RoundHalfEven(scaled) / scale;
}

std::optional<std::int64_t> WholeWithin(double number, std::int64_t low, std::int64_t high) {
    const double whole = RoundHalfEven(number);
    // Compared as long doubles, which hold every int64 exactly.
    if (!(static_cast<long double>(whole) >= static_cast<long double>(low) &&
          static_cast<long double>(whole) <= static_cast<long double>(high)))
        return std::nullopt;
    return static_cast<std::int64_t>(whole);
}

double SingleAsShown(float number) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(number));
    return std::strtod(text, nullptr);
}

}  // namespace norvanta::access::query
