#include "demo_map.h"

#include "country_layout.h"
#include "split_mix.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace samplegen {

namespace {

constexpr double kCanvasMargin = 6;
constexpr int kRelaxSteps = 2;
constexpr int kMainlandSamples = 360;  // points on a coast: enough for its wiggles to look smooth
constexpr int kIslandSamples = 160;

// Twenty clearly different colours, dark enough to outline a region and to tint its inside.
const std::vector<Colour> kPalette{
    {0xd1, 0x45, 0x3b}, {0xe0, 0x7b, 0x1f}, {0xc9, 0xa0, 0x00}, {0x6f, 0x9e, 0x1b}, {0x2e, 0x9e, 0x4f},
    {0x14, 0x92, 0x7f}, {0x1b, 0x8f, 0xb0}, {0x2f, 0x6f, 0xd0}, {0x5a, 0x55, 0xd6}, {0x8a, 0x46, 0xc0},
    {0xb8, 0x40, 0x9a}, {0xd6, 0x4a, 0x78}, {0xa0, 0x52, 0x2d}, {0x7a, 0x7f, 0x1a}, {0x3f, 0x8f, 0x8f},
    {0x49, 0x6f, 0xa0}, {0xb0, 0x62, 0x3a}, {0xc2, 0x40, 0x7a}, {0x5f, 0x8a, 0x3a}, {0x7d, 0x5b, 0xb5},
};

// A cheap perceptual distance between two colours ("redmean" weighting of RGB).
double ColourDistance(Colour First, Colour Second) {
    const double MeanRed = (First.R + Second.R) / 2.0;
    const double DR = First.R - Second.R, DG = First.G - Second.G, DB = First.B - Second.B;
    return std::sqrt((2 + MeanRed / 256) * DR * DR + 4 * DG * DG + (2 + (255 - MeanRed) / 256) * DB * DB);
}

bool Touch(const Polygon& First, const Polygon& Second) {
    for (const Point& A : First)
        for (const Point& B : Second)
            if (std::abs(A.X - B.X) < 0.01 && std::abs(A.Y - B.Y) < 0.01) return true;
    return false;
}

// Scales and moves every coast and seed together so the lands fill the canvas, keeping their shape.
void FitToCanvas(std::vector<Polygon>& Coasts, std::vector<Point>& Seeds, int Width, int Height) {
    double Left = std::numeric_limits<double>::max(), Top = Left;
    double Right = std::numeric_limits<double>::lowest(), Bottom = Right;
    for (const Polygon& Coast : Coasts)
        for (const Point& P : Coast) {
            Left = std::min(Left, P.X);
            Right = std::max(Right, P.X);
            Top = std::min(Top, P.Y);
            Bottom = std::max(Bottom, P.Y);
        }
    const double Scale =
        std::min((Width - 2 * kCanvasMargin) / (Right - Left), (Height - 2 * kCanvasMargin) / (Bottom - Top));
    const double ShiftX = (Width - Scale * (Right - Left)) / 2 - Scale * Left;
    const double ShiftY = (Height - Scale * (Bottom - Top)) / 2 - Scale * Top;
    auto Move = [&](Point& P) { P = {P.X * Scale + ShiftX, P.Y * Scale + ShiftY}; };
    for (Polygon& Coast : Coasts) std::for_each(Coast.begin(), Coast.end(), Move);
    std::for_each(Seeds.begin(), Seeds.end(), Move);
}

// Each region's cell on its own land.
std::vector<Polygon> Cells(const std::vector<Polygon>& Coasts, const std::vector<Point>& Seeds) {
    const auto& Specs = Regions();
    std::vector<Polygon> Result;
    for (std::size_t I = 0; I < Specs.size(); ++I) {
        std::vector<Point> Neighbours;
        std::size_t Own = 0;
        for (std::size_t J = 0; J < Specs.size(); ++J) {
            if (Specs[J].Land != Specs[I].Land) continue;
            if (J == I) Own = Neighbours.size();
            Neighbours.push_back(Seeds[J]);
        }
        Result.push_back(VoronoiCell(Coasts.at(static_cast<std::size_t>(Specs[I].Land)), Neighbours, Own));
    }
    return Result;
}

// Gives each region, in order, the unused colour farthest from those of the neighbours coloured before it.
std::vector<Colour> Colours(const std::vector<Polygon>& RegionCells) {
    std::vector<Colour> Chosen;
    std::vector<bool> Used(kPalette.size(), false);
    for (std::size_t I = 0; I < RegionCells.size(); ++I) {
        std::size_t Best = kPalette.size();
        double BestDistance = -1;
        for (std::size_t C = 0; C < kPalette.size(); ++C) {
            if (Used[C]) continue;
            double Nearest = std::numeric_limits<double>::max();
            for (std::size_t J = 0; J < I; ++J)
                if (Touch(RegionCells[I], RegionCells[J]))
                    Nearest = std::min(Nearest, ColourDistance(kPalette[C], Chosen[J]));
            if (Nearest > BestDistance) {
                Best = C;
                BestDistance = Nearest;
            }
        }
        if (Best == kPalette.size()) throw std::logic_error("more regions than colours");
        Used[Best] = true;
        Chosen.push_back(kPalette[Best]);
    }
    return Chosen;
}

// The stretches of border between regions of different zones: the edges of a cell that lie on the bisector
// with the other region's seed, and over land (a bridge across the sea is no border).
std::vector<Segment> ZoneBorders(const std::vector<Polygon>& Coasts, const std::vector<Polygon>& RegionCells,
                                 const std::vector<Point>& Seeds) {
    const auto& Specs = Regions();
    std::vector<Segment> Borders;
    for (std::size_t I = 0; I < Specs.size(); ++I) {
        for (std::size_t J = I + 1; J < Specs.size(); ++J) {
            if (Specs[I].Land != Specs[J].Land || Specs[I].Zone == Specs[J].Zone) continue;
            const Point Normal{Seeds[J].X - Seeds[I].X, Seeds[J].Y - Seeds[I].Y};
            const Point Middle{(Seeds[I].X + Seeds[J].X) / 2, (Seeds[I].Y + Seeds[J].Y) / 2};
            const double Length = std::hypot(Normal.X, Normal.Y);
            auto OnBisector = [&](Point P) {
                return std::abs((P.X - Middle.X) * Normal.X + (P.Y - Middle.Y) * Normal.Y) / Length < 1e-6;
            };
            const Polygon& Cell = RegionCells[I];
            for (std::size_t K = 0; K < Cell.size(); ++K) {
                const Point A = Cell[K];
                const Point B = Cell[(K + 1) % Cell.size()];
                const Point Half{(A.X + B.X) / 2, (A.Y + B.Y) / 2};
                if (OnBisector(A) && OnBisector(B) && std::hypot(B.X - A.X, B.Y - A.Y) > 0.01 &&
                    Contains(Coasts.at(static_cast<std::size_t>(Specs[I].Land)), Half))
                    Borders.push_back({A, B});
            }
        }
    }
    return Borders;
}

}  // namespace

DemoMap BuildDemoMap(int Width, int Height, SplitMix64& Random) {
    DemoMap Map;
    Map.Width = Width;
    Map.Height = Height;
    for (const LandShape& Shape : Lands())
        Map.Coasts.push_back(LandOutline(Shape, Shape.HalfLength > 100 ? kMainlandSamples : kIslandSamples, Random));

    std::vector<Point> Seeds;
    for (const RegionSpec& Spec : Regions())
        Seeds.push_back(LandPoint(Lands().at(static_cast<std::size_t>(Spec.Land)), Spec.U, Spec.V));
    FitToCanvas(Map.Coasts, Seeds, Width, Height);

    // A few Lloyd steps even out the cells' sizes while keeping each region where it was placed.
    for (int Step = 0; Step < kRelaxSteps; ++Step) {
        const std::vector<Polygon> Current = Cells(Map.Coasts, Seeds);
        for (std::size_t I = 0; I < Seeds.size(); ++I) Seeds[I] = Centroid(Current[I]);
    }
    const std::vector<Polygon> Final = Cells(Map.Coasts, Seeds);
    const std::vector<Colour> Chosen = Colours(Final);

    for (std::size_t I = 0; I < Final.size(); ++I) {
        const std::string& Name = Regions()[I].Name;
        const auto Lettering = PlaceLabel(Name, Final[I]);
        if (!Lettering) throw std::runtime_error("the name of region " + Name + " does not fit in its cell");
        Map.Regions.push_back({Name, Chosen[I], Final[I], *Lettering});
    }
    Map.ZoneBorders = ZoneBorders(Map.Coasts, Final, Seeds);
    return Map;
}

}  // namespace samplegen
