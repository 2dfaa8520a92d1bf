#include "map_svg.h"

#include <cstdio>
#include <sstream>

namespace norvanta::samplegen {

namespace {

constexpr double kTintShare = 0.72;   // how much white goes into a region's inside
constexpr double kInkShare = 0.55;    // how much black goes into the ink of its name
constexpr double kCapHeight = 0.716;  // of the font size, for Arial's metrics
constexpr double kDescent = 0.21;

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string result = text;
    if (result == "-0.0") result = "0.0";
    return result;
}

std::string PathData(const Polygon& shape) {
    std::string data;
    for (std::size_t i = 0; i < shape.size(); ++i)
        data.append(i == 0 ? "M" : "L").append(Number(shape[i].x)).append(" ").append(Number(shape[i].y));
    return data + "Z";
}

std::string Escaped(const std::string& text) {
    std::string result;
    for (char c : text) {
        switch (c) {
        case '&': result += "&amp;"; break;
        case '<': result += "&lt;"; break;
        case '>': result += "&gt;"; break;
        case '"': result += "&quot;"; break;
        default: result += c;
        }
    }
    return result;
}

void WriteLabel(std::ostringstream& out, const MapRegion& region) {
    const Label& l = region.lettering;
    const double lines = static_cast<double>(l.lines.size());
    const double height = l.lineHeight * (lines - 1) + l.fontSize * (kCapHeight + kDescent);
    const double firstBaseline = l.centre.y - height / 2 + l.fontSize * kCapHeight;
    out << "<text x=\"" << Number(l.centre.x) << "\" y=\"" << Number(firstBaseline) << "\" font-size=\""
        << Number(l.fontSize) << "\" fill=\"" << Hex(Mixed(region.colour, kBlack, kInkShare)) << "\">";
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        if (i == 0)
            out << Escaped(l.lines[i]);
        else
            out << "<tspan x=\"" << Number(l.centre.x) << "\" dy=\"" << Number(l.lineHeight) << "\">"
                << Escaped(l.lines[i]) << "</tspan>";
    }
    out << "</text>\n";
}

}  // namespace

std::string MapSvg(const DemoMap& map) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!-- Map of the demo country Norvanta, written by norvanta-sample-gen: do not edit. -->\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << map.width << "\" height=\"" << map.height
        << "\" viewBox=\"0 0 " << map.width << " " << map.height << "\">\n<defs>\n";
    for (std::size_t i = 0; i < map.coasts.size(); ++i)
        out << "<path id=\"land" << i << "\" d=\"" << PathData(map.coasts[i]) << "\"/>\n";
    for (std::size_t i = 0; i < map.regions.size(); ++i) {
        out << "<path id=\"region" << i << "\" d=\"" << PathData(map.regions[i].cell) << "\"/>\n";
        out << "<clipPath id=\"inside" << i << "\"><use href=\"#region" << i << "\"/></clipPath>\n";
    }
    out << "</defs>\n";

    // A soft band of sea around each coast.
    out << "<g fill=\"none\" stroke=\"#8fc1e3\" stroke-width=\"8\" stroke-linejoin=\"round\" opacity=\"0.45\">\n";
    for (std::size_t i = 0; i < map.coasts.size(); ++i) out << "<use href=\"#land" << i << "\"/>\n";
    out << "</g>\n";

    // Each outline is clipped to its own region, so a shared border shows both neighbours' colours side by side.
    out << "<g stroke-width=\"3.2\" stroke-linejoin=\"round\">\n";
    for (std::size_t i = 0; i < map.regions.size(); ++i) {
        const Colour own = map.regions[i].colour;
        out << "<use href=\"#region" << i << "\" fill=\"" << Hex(Mixed(own, kWhite, kTintShare)) << "\" stroke=\""
            << Hex(own) << "\" clip-path=\"url(#inside" << i << ")\"/>\n";
    }
    out << "</g>\n";

    // Zones part along darker lines, in the coast's colour.
    out << "<path fill=\"none\" stroke=\"#3b4f63\" stroke-width=\"1.4\" d=\"";
    for (const Segment& border : map.zoneBorders)
        out << "M" << Number(border.from.x) << " " << Number(border.from.y) << "L" << Number(border.to.x) << " "
            << Number(border.to.y);
    out << "\"/>\n";

    out << "<g fill=\"none\" stroke=\"#3b4f63\" stroke-width=\"1.2\" stroke-linejoin=\"round\">\n";
    for (std::size_t i = 0; i < map.coasts.size(); ++i) out << "<use href=\"#land" << i << "\"/>\n";
    out << "</g>\n";

    out << "<g font-family=\"Liberation Sans, Arial, Helvetica, sans-serif\" font-weight=\"bold\" "
           "text-anchor=\"middle\" stroke=\"#ffffff\" stroke-width=\"2.2\" stroke-linejoin=\"round\" "
           "paint-order=\"stroke\">\n";
    for (const MapRegion& region : map.regions) WriteLabel(out, region);
    out << "</g>\n</svg>\n";
    return out.str();
}

}  // namespace norvanta::samplegen
