// An sRGB colour of the map, and the two things the map does with one: write it and mix it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace norvanta::samplegen {

struct Colour {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

inline constexpr Colour kWhite{255, 255, 255};
inline constexpr Colour kBlack{0, 0, 0};

// "#rrggbb"
inline std::string Hex(Colour c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// Colour from moved share (0..1) of the way towards other.
inline Colour Mixed(Colour from, Colour other, double share) {
    auto channel = [share](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * share + 0.5); };
    return {channel(from.r, other.r), channel(from.g, other.g), channel(from.b, other.b)};
}

}  // namespace norvanta::samplegen
