// Where a place is on the earth, when its source says: decimal degrees, WGS 84, as public lists of places give them.
// The place model keeps them to seven decimals (a centimetre), in two 32-bit numbers a place.
#pragma once

#include "data/message.h"

#include <cmath>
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

// Whether both are within the earth's range: latitude -90 to 90, longitude -180 to 180 (not NaN nor infinite). Inline,
// as readers ask it of each place.
inline bool IsOnEarth(const Coordinates& place) {
    return std::abs(place.latitude) <= 90 && std::abs(place.longitude) <= 180;
}

// A number of degrees as sources write it: an optional sign, digits, a dot as decimal mark and more digits
// ("-45.5", "12", "7.25"); nothing for anything else (a comma, an exponent, spaces, an empty text).
std::optional<double> ParseDegrees(std::string_view text);

// Why a source's coordinates for a place are not taken, as the rest of a sentence that names the query and the
// place: "una coordinata che non è un numero ("abc")".
class CoordinatesRefused : public MessageError {
public:
    using MessageError::MessageError;
};

// A coordinate a source gives as a text: its degrees, as ParseDegrees reads them. Throws CoordinatesRefused for a
// text that is no such number.
double DegreesOfText(std::string_view text);

// Where a source puts a place, from the latitude and longitude it gives (each nothing when it gives none): nothing
// when it gives neither. Throws CoordinatesRefused when it gives only one, or two that are not on the earth.
std::optional<Coordinates> WhereOf(std::optional<double> latitude, std::optional<double> longitude);

// Degrees in seven-decimal steps, as the place model keeps them (rounded to the nearest, a half away from zero;
// degrees on the earth, IsOnEarth), and back.
std::int32_t ToSteps(double degrees);
double FromSteps(std::int32_t steps);
// A number of steps written as degrees, with no more decimals than it needs: "45.4642035", "12", "-7.5".
std::string DegreesText(std::int32_t steps);

}  // namespace norvanta::data
