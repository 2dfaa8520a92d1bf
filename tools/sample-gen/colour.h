// An sRGB colour of the map, and the two things the map does with one: write it and mix it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace samplegen {

struct Colour {
    uint8_t R = 0;
    uint8_t G = 0;
    uint8_t B = 0;
};

inline constexpr Colour kWhite{255, 255, 255};
inline constexpr Colour kBlack{0, 0, 0};

// "#rrggbb"
inline std::string Hex(Colour C) {
    char Text[8];
    std::snprintf(Text, sizeof Text, "#%02x%02x%02x", C.R, C.G, C.B);
    return Text;
}

// Colour moved Share (0..1) of the way towards Other.
inline Colour Mixed(Colour From, Colour Other, double Share) {
    auto Channel = [Share](uint8_t A, uint8_t B) { return static_cast<uint8_t>(A + (B - A) * Share + 0.5); };
    return {Channel(From.R, Other.R), Channel(From.G, Other.G), Channel(From.B, Other.B)};
}

}  // namespace samplegen
