#include "map_labels.h"

#include "data/text.h"

#include <algorithm>
#include <cstdint>

namespace norvanta::samplegen {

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
char BaseLetter(char32_t codePoint) {
    static const char* const kUpper = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYPs";  // U+00C0 .. U+00DF
    static const char* const kLower = "aaaaaaaceeeeiiiidnooooo/ouuuuypy";  // U+00E0 .. U+00FF
    if (codePoint >= 0xC0 && codePoint < 0xE0) return kUpper[codePoint - 0xC0];
    if (codePoint >= 0xE0 && codePoint <= 0xFF) return kLower[codePoint - 0xE0];
    return 'n';
}

// Every way to set name: on one line, and broken onto two at each space or after each hyphen.
std::vector<std::vector<std::string>> LineChoices(const std::string& name) {
    std::vector<std::vector<std::string>> choices{{name}};
    for (std::size_t i = 1; i + 1 < name.size(); ++i) {
        if (name[i] == ' ') choices.push_back({name.substr(0, i), name.substr(i + 1)});
        if (name[i] == '-') choices.push_back({name.substr(0, i + 1), name.substr(i + 1)});
    }
    return choices;
}

}  // namespace

double BoldTextWidth(const std::string& text, double fontSize) {
    int thousandths = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t codePoint = data::NextCodePoint(text, at).value_or(U'\uFFFD');
        const char letter = codePoint < 0x80 ? static_cast<char>(codePoint) : BaseLetter(codePoint);
        thousandths += letter >= ' ' && letter <= 'z' ? kAdvance[letter - ' '] : 556;
    }
    return thousandths * fontSize / 1000.0;
}

std::optional<Label> PlaceLabel(const std::string& name, const Polygon& cell) {
    for (double size : kFontSizes) {
        for (const auto& lines : LineChoices(name)) {
            double width = 0;
            for (const std::string& line : lines) width = std::max(width, BoldTextWidth(line, size));
            const double lineHeight = size * kLineSpacing;
            // Cap height to baseline of the last line, plus a little room for descenders.
            const double height = lineHeight * static_cast<double>(lines.size() - 1) + size * 0.95;
            if (auto centre = FitBox(cell, width, height, kMargin)) return Label{lines, size, lineHeight, *centre};
        }
    }
    return std::nullopt;
}

}  // namespace norvanta::samplegen
