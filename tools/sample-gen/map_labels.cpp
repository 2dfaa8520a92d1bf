#include "map_labels.h"

#include <algorithm>
#include <cstdint>

namespace samplegen {

namespace {

constexpr double kFontSizes[] = {11.5, 11, 10.5, 10, 9.5, 9};
constexpr double kLineSpacing = 1.1;
constexpr double kMargin = 3.5;  // room for the halo and the region's outline

// Advance widths of Arial Bold (and its metric twins) in thousandths of the font size, from ' ' to 'z'.
constexpr int kAdvance[] = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,  // ' ' .. '/'
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,  // '0' .. '?'
    975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,  // '@' .. 'O'
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,  // 'P' .. '_'
    333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,  // '`' .. 'o'
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500,                           // 'p' .. 'z'
};

// The plain letter under an accented Latin-1 letter, which has the same advance.
char BaseLetter(uint32_t CodePoint) {
    static const char* const kUpper = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYPs";  // U+00C0 .. U+00DF
    static const char* const kLower = "aaaaaaaceeeeiiiidnooooo/ouuuuypy";  // U+00E0 .. U+00FF
    if (CodePoint >= 0xC0 && CodePoint < 0xE0) return kUpper[CodePoint - 0xC0];
    if (CodePoint >= 0xE0 && CodePoint <= 0xFF) return kLower[CodePoint - 0xE0];
    return 'n';
}

std::vector<uint32_t> CodePoints(const std::string& Text) {
    std::vector<uint32_t> Points;
    for (std::size_t I = 0; I < Text.size();) {
        const auto Lead = static_cast<unsigned char>(Text[I]);
        const int Length = Lead < 0x80 ? 1 : Lead < 0xE0 ? 2 : Lead < 0xF0 ? 3 : 4;
        uint32_t Point = Length == 1 ? Lead : Lead & (0x7F >> Length);
        for (int K = 1; K < Length && I + K < Text.size(); ++K)
            Point = (Point << 6) | (static_cast<unsigned char>(Text[I + K]) & 0x3F);
        Points.push_back(Point);
        I += Length;
    }
    return Points;
}

// Every way to set Name: on one line, and broken onto two at each space or after each hyphen.
std::vector<std::vector<std::string>> LineChoices(const std::string& Name) {
    std::vector<std::vector<std::string>> Choices{{Name}};
    for (std::size_t I = 1; I + 1 < Name.size(); ++I) {
        if (Name[I] == ' ') Choices.push_back({Name.substr(0, I), Name.substr(I + 1)});
        if (Name[I] == '-') Choices.push_back({Name.substr(0, I + 1), Name.substr(I + 1)});
    }
    return Choices;
}

}  // namespace

double BoldTextWidth(const std::string& Text, double FontSize) {
    int Thousandths = 0;
    for (uint32_t Point : CodePoints(Text)) {
        const char Letter = Point < 0x80 ? static_cast<char>(Point) : BaseLetter(Point);
        Thousandths += Letter >= ' ' && Letter <= 'z' ? kAdvance[Letter - ' '] : 556;
    }
    return Thousandths * FontSize / 1000.0;
}

std::optional<Label> PlaceLabel(const std::string& Name, const Polygon& Cell) {
    for (double Size : kFontSizes) {
        for (const auto& Lines : LineChoices(Name)) {
            double Width = 0;
            for (const std::string& Line : Lines) Width = std::max(Width, BoldTextWidth(Line, Size));
            const double LineHeight = Size * kLineSpacing;
            // Cap height to baseline of the last line, plus a little room for descenders.
            const double Height = LineHeight * static_cast<double>(Lines.size() - 1) + Size * 0.95;
            if (auto Centre = FitBox(Cell, Width, Height, kMargin)) return Label{Lines, Size, LineHeight, *Centre};
        }
    }
    return std::nullopt;
}

}  // namespace samplegen
