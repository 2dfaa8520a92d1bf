// Where a place is on the earth, when its source says: decimal degrees, WGS 84, as public lists of places give them.
// The place model keeps them to seven decimals (a centimetre), in two 32-bit numbers a place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace norvanta::data {

struct Coordinates {
    double latitude = 0;
    double longitude = 0;
    friend auto operator<=>(const Coordinates&, const Coordinates&) = default;
};

// Whether both are finite and within the earth's range: latitude -90 to 90, longitude -180 to 180.
bool IsOnEarth(const Coordinates& place);

// A number of degrees as sources write it: an optional sign, digits, a dot as decimal mark and more digits
// ("-45.5", "12", "7.25"); nothing for anything else (a comma, an exponent, spaces, an empty text).
std::optional<double> ParseDegrees(std::string_view text);

// Degrees in seven-decimal steps, as the place model keeps them, and back.
std::int32_t ToSteps(double degrees);
double FromSteps(std::int32_t steps);
// A number of steps written as degrees, with no more decimals than it needs: "45.4642035", "12", "-7.5".
std::string DegreesText(std::int32_t steps);

}  // namespace norvanta::data
