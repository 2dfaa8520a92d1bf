#include "map_svg.h"

#include "country_layout.h"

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

// One <text> a line: Qt's renderer does not move a <tspan> to a new line.
void WriteLabel(std::ostringstream& out, const MapRegion& region) {
    const Label& l = region.lettering;
    const double lines = static_cast<double>(l.lines.size());
    const double height = l.lineHeight * (lines - 1) + l.fontSize * (kCapHeight + kDescent);
    const double firstBaseline = l.centre.y - height / 2 + l.fontSize * kCapHeight;
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        out << "<text x=\"" << Number(l.centre.x) << "\" y=\""
            << Number(firstBaseline + l.lineHeight * static_cast<double>(i)) << "\" font-size=\"" << Number(l.fontSize)
            << "\" fill=\"" << Hex(Mixed(region.colour, kBlack, kInkShare)) << "\">" << Escaped(l.lines[i])
            << "</text>\n";
    }
}

void WriteCoasts(std::ostringstream& out, const DemoMap& map) {
    for (const Polygon& coast : map.coasts) out << "<path d=\"" << PathData(coast) << "\"/>\n";
}

}  // namespace

std::string MapSvg(const DemoMap& map) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!-- Map of the demo country Norvanta, written by norvanta-sample-gen: do not edit. -->\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << map.width << "\" height=\"" << map.height
        << "\" viewBox=\"0 0 " << map.width << " " << map.height << "\">\n";

    // The regions, zone by zone; a later region's outline covers a shared border. Lines one pixel wide, here and
    // along the coast: Qt draws those on a quick path of their own, wider ones as shapes (2.5 ms more of the 6 ms the
    // whole drawing takes, every start-up).
    out << "<g stroke-width=\"1\">\n";
    for (std::size_t zone = 0; zone < ZoneNames().size(); ++zone) {
        out << "<g>\n<title>" << Escaped(ZoneNames()[zone]) << "</title>\n";
        for (const MapRegion& region : map.regions) {
            if (region.zone != static_cast<int>(zone)) continue;
            out << "<path fill=\"" << Hex(Mixed(region.colour, kWhite, kTintShare)) << "\" stroke=\""
                << Hex(region.colour) << "\" d=\"" << PathData(region.cell) << "\"><title>" << Escaped(region.name)
                << "</title></path>\n";
        }
        out << "</g>\n";
    }
    out << "</g>\n";

    // Zones part along darker lines, in the coast's colour.
    out << "<path fill=\"none\" stroke=\"#3b4f63\" stroke-width=\"1.4\" d=\"";
    for (const Segment& border : map.zoneBorders)
        out << "M" << Number(border.from.x) << " " << Number(border.from.y) << "L" << Number(border.to.x) << " "
            << Number(border.to.y);
    out << "\"/>\n";

    out << "<g fill=\"none\" stroke=\"#3b4f63\" stroke-width=\"1\">\n";
    WriteCoasts(out, map);
    out << "</g>\n";

    out << "<g font-family=\"Liberation Sans\" font-weight=\"bold\" text-anchor=\"middle\">\n";
    for (const MapRegion& region : map.regions) WriteLabel(out, region);
    out << "</g>\n</svg>\n";
    return out.str();
}

}  // namespace norvanta::samplegen
