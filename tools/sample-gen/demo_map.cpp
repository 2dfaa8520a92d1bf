#include "demo_map.h"

#include "country_layout.h"
#include "platform/geo/ring_crossing.h"
#include "split_mix.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace norvanta::samplegen {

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
double ColourDistance(Colour first, Colour second) {
    const double meanRed = (first.r + second.r) / 2.0;
    const double dr = first.r - second.r, dg = first.g - second.g, db = first.b - second.b;
    return std::sqrt((2 + meanRed / 256) * dr * dr + 4 * dg * dg + (2 + (255 - meanRed) / 256) * db * db);
}

bool Touch(const Polygon& first, const Polygon& second) {
    for (const Point& a : first)
        for (const Point& b : second)
            if (std::abs(a.x - b.x) < 0.01 && std::abs(a.y - b.y) < 0.01) return true;
    return false;
}

// Scales and moves every coast and seed together so the lands fill the canvas, keeping their shape.
void FitToCanvas(std::vector<Polygon>& coasts, std::vector<Point>& seeds, int width, int height) {
    double left = std::numeric_limits<double>::max(), top = left;
    double right = std::numeric_limits<double>::lowest(), bottom = right;
    for (const Polygon& coast : coasts)
        for (const Point& p : coast) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    const double scale =
        std::min((width - 2 * kCanvasMargin) / (right - left), (height - 2 * kCanvasMargin) / (bottom - top));
    const double shiftX = (width - scale * (right - left)) / 2 - scale * left;
    const double shiftY = (height - scale * (bottom - top)) / 2 - scale * top;
    auto move = [&](Point& p) { p = {p.x * scale + shiftX, p.y * scale + shiftY}; };
    for (Polygon& coast : coasts) std::for_each(coast.begin(), coast.end(), move);
    std::for_each(seeds.begin(), seeds.end(), move);
}

// Each region's cell on its own land.
std::vector<Polygon> Cells(const std::vector<Polygon>& coasts, const std::vector<Point>& seeds) {
    const auto& specs = Regions();
    std::vector<Polygon> result;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        std::vector<Point> neighbours;
        std::size_t own = 0;
        for (std::size_t j = 0; j < specs.size(); ++j) {
            if (specs[j].land != specs[i].land) continue;
            if (j == i) own = neighbours.size();
            neighbours.push_back(seeds[j]);
        }
        result.push_back(VoronoiCell(coasts.at(static_cast<std::size_t>(specs[i].land)), neighbours, own));
    }
    return result;
}

// Gives each region, in order, the unused colour farthest from those of the neighbours coloured before it.
std::vector<Colour> Colours(const std::vector<Polygon>& regionCells) {
    std::vector<Colour> chosen;
    std::vector<bool> used(kPalette.size(), false);
    for (std::size_t i = 0; i < regionCells.size(); ++i) {
        std::size_t best = kPalette.size();
        double bestDistance = -1;
        for (std::size_t c = 0; c < kPalette.size(); ++c) {
            if (used[c]) continue;
            double nearest = std::numeric_limits<double>::max();
            for (std::size_t j = 0; j < i; ++j)
                if (Touch(regionCells[i], regionCells[j]))
                    nearest = std::min(nearest, ColourDistance(kPalette[c], chosen[j]));
            if (nearest > bestDistance) {
                best = c;
                bestDistance = nearest;
            }
        }
        if (best == kPalette.size()) throw std::logic_error("more regions than colours");
        used[best] = true;
        chosen.push_back(kPalette[best]);
    }
    return chosen;
}

// The stretches of border between regions of different zones: the edges of a cell that lie on the bisector
// with the other region's seed, and over land (a bridge across the sea is no border).
std::vector<Segment> ZoneBorders(const std::vector<Polygon>& coasts, const std::vector<Polygon>& regionCells,
                                 const std::vector<Point>& seeds) {
    const auto& specs = Regions();
    std::vector<Segment> borders;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        for (std::size_t j = i + 1; j < specs.size(); ++j) {
            if (specs[i].land != specs[j].land || specs[i].zone == specs[j].zone) continue;
            const Point normal{seeds[j].x - seeds[i].x, seeds[j].y - seeds[i].y};
            const Point middle{(seeds[i].x + seeds[j].x) / 2, (seeds[i].y + seeds[j].y) / 2};
            const double length = std::hypot(normal.x, normal.y);
            auto onBisector = [&](Point p) {
                return std::abs((p.x - middle.x) * normal.x + (p.y - middle.y) * normal.y) / length < 1e-6;
            };
            const Polygon& cell = regionCells[i];
            for (std::size_t k = 0; k < cell.size(); ++k) {
                const Point a = cell[k];
                const Point b = cell[(k + 1) % cell.size()];
                const Point half{(a.x + b.x) / 2, (a.y + b.y) / 2};
                if (onBisector(a) && onBisector(b) && std::hypot(b.x - a.x, b.y - a.y) > 0.01 &&
                    geo::InsideRing(coasts.at(static_cast<std::size_t>(specs[i].land)), half))
                    borders.push_back({a, b});
            }
        }
    }
    return borders;
}

}  // namespace

DemoMap BuildDemoMap(int width, int height, SplitMix64& random) {
    DemoMap map;
    map.width = width;
    map.height = height;
    for (const LandShape& shape : Lands())
        map.coasts.push_back(LandOutline(shape, shape.halfLength > 100 ? kMainlandSamples : kIslandSamples, random));

    std::vector<Point> seeds;
    for (const RegionSpec& spec : Regions())
        seeds.push_back(LandPoint(Lands().at(static_cast<std::size_t>(spec.land)), spec.u, spec.v));
    FitToCanvas(map.coasts, seeds, width, height);

    // A few Lloyd steps even out the cells' sizes while keeping each region where it was placed.
    for (int step = 0; step < kRelaxSteps; ++step) {
        const std::vector<Polygon> current = Cells(map.coasts, seeds);
        for (std::size_t i = 0; i < seeds.size(); ++i) seeds[i] = Centroid(current[i]);
    }
    const std::vector<Polygon> final = Cells(map.coasts, seeds);
    const std::vector<Colour> chosen = Colours(final);

    for (std::size_t i = 0; i < final.size(); ++i) {
        const std::string& name = Regions()[i].name;
        const auto lettering = PlaceLabel(name, final[i]);
        if (!lettering) throw std::runtime_error("the name of region " + name + " does not fit in its cell");
        map.regions.push_back({name, Regions()[i].zone, chosen[i], final[i], *lettering});
    }
    map.zoneBorders = ZoneBorders(map.coasts, final, seeds);
    return map;
}

}  // namespace norvanta::samplegen
