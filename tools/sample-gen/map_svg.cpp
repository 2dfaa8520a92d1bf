#include "map_svg.h"

#include <cstdio>
#include <sstream>

namespace samplegen {

namespace {

constexpr double kTintShare = 0.72;    // how much white goes into a region's inside
constexpr double kInkShare = 0.55;     // how much black goes into the ink of its name
constexpr double kCapHeight = 0.716;   // of the font size, for Arial's metrics
constexpr double kDescent = 0.21;

std::string Number(double Value) {
    char Text[32];
    std::snprintf(Text, sizeof Text, "%.1f", Value);
    std::string Result = Text;
    if (Result == "-0.0") Result = "0.0";
    return Result;
}

std::string PathData(const Polygon& Shape) {
    std::string Data;
    for (std::size_t I = 0; I < Shape.size(); ++I)
        Data.append(I == 0 ? "M" : "L").append(Number(Shape[I].X)).append(" ").append(Number(Shape[I].Y));
    return Data + "Z";
}

std::string Escaped(const std::string& Text) {
    std::string Result;
    for (char C : Text) {
        switch (C) {
        case '&': Result += "&amp;"; break;
        case '<': Result += "&lt;"; break;
        case '>': Result += "&gt;"; break;
        case '"': Result += "&quot;"; break;
        default: Result += C;
        }
    }
    return Result;
}

void WriteLabel(std::ostringstream& Out, const MapRegion& Region) {
    const Label& L = Region.Lettering;
    const double Lines = static_cast<double>(L.Lines.size());
    const double Height = L.LineHeight * (Lines - 1) + L.FontSize * (kCapHeight + kDescent);
    const double FirstBaseline = L.Centre.Y - Height / 2 + L.FontSize * kCapHeight;
    Out << "<text x=\"" << Number(L.Centre.X) << "\" y=\"" << Number(FirstBaseline) << "\" font-size=\""
        << Number(L.FontSize) << "\" fill=\"" << Hex(Mixed(Region.Colour, kBlack, kInkShare)) << "\">";
    for (std::size_t I = 0; I < L.Lines.size(); ++I) {
        if (I == 0)
            Out << Escaped(L.Lines[I]);
        else
            Out << "<tspan x=\"" << Number(L.Centre.X) << "\" dy=\"" << Number(L.LineHeight) << "\">"
                << Escaped(L.Lines[I]) << "</tspan>";
    }
    Out << "</text>\n";
}

}  // namespace

std::string MapSvg(const DemoMap& Map) {
    std::ostringstream Out;
    Out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!-- Map of the demo country Norvanta, written by norvanta-sample-gen: do not edit. -->\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Map.Width << "\" height=\"" << Map.Height
        << "\" viewBox=\"0 0 " << Map.Width << " " << Map.Height << "\">\n<defs>\n";
    for (std::size_t I = 0; I < Map.Coasts.size(); ++I)
        Out << "<path id=\"land" << I << "\" d=\"" << PathData(Map.Coasts[I]) << "\"/>\n";
    for (std::size_t I = 0; I < Map.Regions.size(); ++I) {
        Out << "<path id=\"region" << I << "\" d=\"" << PathData(Map.Regions[I].Cell) << "\"/>\n";
        Out << "<clipPath id=\"inside" << I << "\"><use href=\"#region" << I << "\"/></clipPath>\n";
    }
    Out << "</defs>\n";

    // A soft band of sea around each coast.
    Out << "<g fill=\"none\" stroke=\"#8fc1e3\" stroke-width=\"8\" stroke-linejoin=\"round\" opacity=\"0.45\">\n";
    for (std::size_t I = 0; I < Map.Coasts.size(); ++I) Out << "<use href=\"#land" << I << "\"/>\n";
    Out << "</g>\n";

    // Each outline is clipped to its own region, so a shared border shows both neighbours' colours side by side.
    Out << "<g stroke-width=\"3.2\" stroke-linejoin=\"round\">\n";
    for (std::size_t I = 0; I < Map.Regions.size(); ++I) {
        const Colour Own = Map.Regions[I].Colour;
        Out << "<use href=\"#region" << I << "\" fill=\"" << Hex(Mixed(Own, kWhite, kTintShare)) << "\" stroke=\""
            << Hex(Own) << "\" clip-path=\"url(#inside" << I << ")\"/>\n";
    }
    Out << "</g>\n";

    // Zones part along darker lines, in the coast's colour.
    Out << "<path fill=\"none\" stroke=\"#3b4f63\" stroke-width=\"1.4\" d=\"";
    for (const Segment& Border : Map.ZoneBorders)
        Out << "M" << Number(Border.From.X) << " " << Number(Border.From.Y) << "L" << Number(Border.To.X) << " "
            << Number(Border.To.Y);
    Out << "\"/>\n";

    Out << "<g fill=\"none\" stroke=\"#3b4f63\" stroke-width=\"1.2\" stroke-linejoin=\"round\">\n";
    for (std::size_t I = 0; I < Map.Coasts.size(); ++I) Out << "<use href=\"#land" << I << "\"/>\n";
    Out << "</g>\n";

    Out << "<g font-family=\"Liberation Sans, Arial, Helvetica, sans-serif\" font-weight=\"bold\" "
           "text-anchor=\"middle\" stroke=\"#ffffff\" stroke-width=\"2.2\" stroke-linejoin=\"round\" "
           "paint-order=\"stroke\">\n";
    for (const MapRegion& Region : Map.Regions) WriteLabel(Out, Region);
    Out << "</g>\n</svg>\n";
    return Out.str();
}

}  // namespace samplegen
