/*
 * Builds the demo map's shapes. LandOutline draws a wiggly closed coast and LandPoint places
 * seeds, both through Turn, so seeds and coast share one frame. VoronoiCell trims a land polygon
 * with one half-plane clip per rival seed. Centroid and FitBox then find where a label fits, with
 * FitBox relying on BoxInside and SegmentsMeet.
 */
#include "map_geometry.h"

#include "platform/geo/ring_crossing.h"
#include "split_mix.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace norvanta::samplegen {

namespace {

// Harmonics 2 to 40. Each takes one phase, so an outline uses 39 random draws whatever its sample
// count.
constexpr int kFirstWiggle = 2;
constexpr int kLastWiggle = 40;

Point Turn(const LandShape& shape, double x, double y) {
    const double angle = shape.rotationDeg * std::numbers::pi / 180.0;
    const double cos = std::cos(angle);
    const double sin = std::sin(angle);
    return {shape.centre.x + x * cos - y * sin, shape.centre.y + x * sin + y * cos};
}

double Cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// True when segments AB and CD touch or cross.
bool SegmentsMeet(Point a, Point b, Point c, Point d) {
    const double d1 = Cross(c, d, a);
    const double d2 = Cross(c, d, b);
    const double d3 = Cross(a, b, c);
    const double d4 = Cross(a, b, d);
    // Opposite signs on both pairs mean a proper crossing. Otherwise an endpoint with a zero cross
    // product that lies within the other segment's bounds counts as touching.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    auto onSegment = [](Point p, Point q, Point r) {
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) || (d3 == 0 && onSegment(a, b, c)) ||
           (d4 == 0 && onSegment(a, b, d));
}

// Keeps the part of shape where (p - through) . normal <= 0 (one pass of Sutherland-Hodgman).
Polygon ClipHalfPlane(const Polygon& shape, Point through, Point normal) {
    auto side = [&](Point p) { return (p.x - through.x) * normal.x + (p.y - through.y) * normal.y; };
    Polygon kept;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const Point a = shape[i];
        const Point b = shape[(i + 1) % shape.size()];
        const double sideA = side(a);
        const double sideB = side(b);
        // A vertex exactly on the line is kept and adds no crossing point, so nothing is
        // duplicated.
        if (sideA <= 0) kept.push_back(a);
        if ((sideA < 0 && sideB > 0) || (sideA > 0 && sideB < 0)) {
            // t is where side reaches zero along ab. For example, sides -2 and 6 give t = 0.25.
            const double t = sideA / (sideA - sideB);
            kept.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
        }
    }
    return kept;
}

// Corners inside are not enough for a non-convex cell, because a coast spike could enter between
// them. So each coast edge is also tested against each box side.
bool BoxInside(const Polygon& shape, Point low, Point high) {
    const Point corners[4] = {low, {high.x, low.y}, high, {low.x, high.y}};
    for (const Point& corner : corners)
        if (!geo::InsideRing(shape, corner)) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const Point a = shape[i];
        const Point b = shape[(i + 1) % shape.size()];
        for (int side = 0; side < 4; ++side)
            if (SegmentsMeet(a, b, corners[side], corners[(side + 1) % 4])) return false;
    }
    return true;
}

}  // namespace

Polygon LandOutline(const LandShape& shape, int samples, SplitMix64& random) {
    std::vector<double> phases;
    for (int k = kFirstWiggle; k <= kLastWiggle; ++k) phases.push_back(random.Unit() * 2 * std::numbers::pi);

    Polygon coast;
    for (int i = 0; i < samples; ++i) {
        const double t = 2 * std::numbers::pi * i / samples;
        double wiggle = 0;
        for (int k = kFirstWiggle; k <= kLastWiggle; ++k)
            wiggle += std::pow(k, -1.25) * std::sin(k * t + phases[k - kFirstWiggle]);
        // Harmonic k weighs k^-1.25, so low harmonics bend the outline and high ones add ripple.
        // Roughness scales the sum.
        const double scale = 1 + shape.roughness * wiggle;
        const double u = std::cos(t);
        const double v = std::sin(t) * (1 - shape.taper * u) * scale;
        coast.push_back(Turn(shape, u * shape.halfLength * scale, (v + shape.bend * u * u) * shape.halfWidth));
    }
    return coast;
}

Point LandPoint(const LandShape& shape, double u, double v) {
    // This is LandOutline's frame without the wiggle. For land 1, u = -0.45 and v = 0 give x =
    // -32.4, which turns by 80 degrees to about (89.4, 298.1).
    return Turn(shape, u * shape.halfLength, (v * (1 - shape.taper * u) + shape.bend * u * u) * shape.halfWidth);
}

Polygon VoronoiCell(const Polygon& land, const std::vector<Point>& seeds, std::size_t own) {
    Polygon cell = land;
    const Point mine = seeds.at(own);
    // The normal points at theirs, so points nearer to mine get a negative side and survive. The
    // loop stops once the cell is empty.
    for (std::size_t other = 0; other < seeds.size() && !cell.empty(); ++other) {
        if (other == own) continue;
        const Point theirs = seeds[other];
        const Point middle{(mine.x + theirs.x) / 2, (mine.y + theirs.y) / 2};
        cell = ClipHalfPlane(cell, middle, {theirs.x - mine.x, theirs.y - mine.y});
    }
    return cell;
}

Point Centroid(const Polygon& shape) {
    double twice = 0;
    double x = 0;
    double y = 0;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const Point a = shape[i];
        const Point b = shape[(i + 1) % shape.size()];
        // These are shoelace sums, and dividing by 3 * twice works for either winding. For the
        // square (0,0),(2,0),(2,2),(0,2), twice is 8 and the x sum is 24, giving 1.
        const double step = a.x * b.y - b.x * a.y;
        twice += step;
        x += (a.x + b.x) * step;
        y += (a.y + b.y) * step;
    }
    if (twice == 0) throw std::invalid_argument("Centroid: the polygon has no area");
    return {x / (3 * twice), y / (3 * twice)};
}

std::optional<Point> FitBox(const Polygon& shape, double width, double height, double margin) {
    const Point middle = Centroid(shape);
    double left = shape.front().x, right = left, top = shape.front().y, bottom = top;
    for (const Point& p : shape) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const double halfW = width / 2 + margin;
    const double halfH = height / 2 + margin;
    std::optional<Point> best;
    double bestDistance = 0;
    // Centres are tried on whole pixels. A point no nearer than the best is skipped before the
    // costly BoxInside, so on ties the first one scanned wins.
    for (double y = std::floor(top + halfH); y <= bottom - halfH; y += 1) {
        for (double x = std::floor(left + halfW); x <= right - halfW; x += 1) {
            const double distance = std::hypot(x - middle.x, y - middle.y);
            if (best && distance >= bestDistance) continue;
            if (!BoxInside(shape, {x - halfW, y - halfH}, {x + halfW, y + halfH})) continue;
            best = Point{x, y};
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace norvanta::samplegen
