#include "platform/geo/boundary_map.h"

#include "platform/geo/boundary_error.h"
#include "platform/geo/ring_crossing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace norvanta::geo {

namespace {

// Distances from the line through two points, by a measure that grows with them: the cross product with the line's
// direction, which over the direction's length is the distance (the squared distance from the start where both ends
// are one point). Only the farthest point's distance is worked out whole: the detail of the 1:50m world's 98,000
// vertices takes 21 M instructions instead of 74 M with a distance worked out for each (callgrind).
struct LineFrom {
    LineFrom(Point a, Point b) : start(a), dx(b.x - a.x), dy(b.y - a.y), length2(dx * dx + dy * dy) {}
    double Measure(Point point) const {
        const double x = point.x - start.x;
        const double y = point.y - start.y;
        return length2 > 0 ? std::abs(dx * y - dy * x) : x * x + y * y;
    }
    double Distance(double measure) const { return length2 > 0 ? measure / std::sqrt(length2) : std::sqrt(measure); }
    Point start;
    double dx;
    double dy;
    double length2;
};

// Douglas-Peucker over points first to last (both kept): each vertex between gets the distance at which it was
// chosen, never more than that of the vertex whose choice split its stretch, so that keeping the vertices of at
// least some detail keeps a nested set, as the simplification at that tolerance would.
void SplitDetail(std::span<const Point> points, std::span<float> detail, std::size_t first, std::size_t last) {
    struct Stretch {
        std::size_t first;
        std::size_t last;
        double most;  // the detail of the vertex that split the stretch around it
    };
    std::vector<Stretch> open{{first, last, std::numeric_limits<double>::infinity()}};
    while (!open.empty()) {
        const Stretch stretch = open.back();
        open.pop_back();
        if (stretch.last <= stretch.first + 1) continue;
        const LineFrom line(points[stretch.first], points[stretch.last]);
        std::size_t farthest = stretch.first + 1;
        double most = -1;
        for (std::size_t i = stretch.first + 1; i < stretch.last; ++i) {
            const double d = line.Measure(points[i]);
            if (d > most) {
                most = d;
                farthest = i;
            }
        }
        const double kept = std::min(line.Distance(most), stretch.most);
        detail[farthest] = static_cast<float>(kept);
        open.push_back({stretch.first, farthest, kept});
        open.push_back({farthest, stretch.last, kept});
    }
}

// A closed ring splits at its first vertex and the vertex farthest from it, both always drawn.
void RingDetail(std::span<const Point> ring, std::span<float> detail) {
    std::fill(detail.begin(), detail.end(), 0.0f);
    detail[0] = std::numeric_limits<float>::infinity();
    std::size_t farthest = 0;
    double distance = -1;
    for (std::size_t i = 1; i < ring.size(); ++i) {
        const double d =
            (ring[i].x - ring[0].x) * (ring[i].x - ring[0].x) + (ring[i].y - ring[0].y) * (ring[i].y - ring[0].y);
        if (d > distance) {
            distance = d;
            farthest = i;
        }
    }
    detail[farthest] = std::numeric_limits<float>::infinity();
    SplitDetail(ring, detail, 0, farthest);
    // The stretch from the farthest vertex back round to the first, as a copy that ends where it starts.
    std::vector<Point> back(ring.begin() + static_cast<std::ptrdiff_t>(farthest), ring.end());
    back.push_back(ring[0]);
    std::vector<float> backDetail(back.size());
    SplitDetail(back, backDetail, 0, back.size() - 1);
    std::copy(backDetail.begin() + 1, backDetail.end() - 1, detail.begin() + static_cast<std::ptrdiff_t>(farthest) + 1);
}

bool IsDegrees(const Box& extent) {
    return extent.left >= -180 && extent.right <= 180 && extent.bottom >= -90 && extent.top <= 90;
}

}  // namespace

bool BoundaryMap::Covers(std::size_t feature, Point point) const {
    const Feature& shape = mFeatures.at(feature);
    if (!shape.bounds.Contains(point)) return false;
    bool inside = false;
    for (std::uint32_t ring = shape.firstRing; ring < shape.endRing; ++ring)
        inside = inside != InsideRing(Ring(ring), point);
    return inside;
}

void BoundaryMapBuilder::AddFeature(const std::vector<std::pair<std::string, std::string>>& texts) {
    BoundaryMap::Feature feature;
    feature.values.resize(mMap.mKeys.size());
    for (const auto& [name, text] : texts) {
        const auto known = std::find(mMap.mKeys.begin(), mMap.mKeys.end(), name);
        const auto at = static_cast<std::size_t>(known - mMap.mKeys.begin());
        if (known == mMap.mKeys.end()) {
            mMap.mKeys.push_back(name);
            for (BoundaryMap::Feature& before : mMap.mFeatures) before.values.emplace_back();
            feature.values.emplace_back();
        }
        if (feature.values[at].empty()) feature.values[at] = text;
    }
    feature.firstRing = feature.endRing = static_cast<std::uint32_t>(mMap.mRingStarts.size() - 1);
    mMap.mFeatures.push_back(std::move(feature));
}

void BoundaryMapBuilder::AddRing(std::span<const Point> ring) {
    if (mMap.mFeatures.empty()) throw std::logic_error("a ring before any feature");
    for (const Point& point : ring)
        if (!std::isfinite(point.x) || !std::isfinite(point.y))
            throw BoundaryError(NORVANTA_TEXT("geo", "ha una coordinata che non è un numero finito"));
    if (ring.size() > 1 && ring.front() == ring.back()) ring = ring.first(ring.size() - 1);
    if (ring.size() < 3) return;
    if (mMap.mPoints.size() + ring.size() > kMaxVertices)
        throw BoundaryError(data::Message(
            NORVANTA_TEXT("geo", "ha più di %1 vertici, più di quanti il programma ne legga"), kMaxVertices));
    mMap.mPoints.insert(mMap.mPoints.end(), ring.begin(), ring.end());
    mMap.mRingStarts.push_back(static_cast<std::uint32_t>(mMap.mPoints.size()));
    mMap.mFeatures.back().endRing = static_cast<std::uint32_t>(mMap.mRingStarts.size() - 1);
}

BoundaryMap BoundaryMapBuilder::Build(Coordinates coordinates) && {
    if (mMap.mPoints.empty()) throw BoundaryError(NORVANTA_TEXT("geo", "non contiene nessun poligono"));
    Box extent;
    for (const Point& point : mMap.mPoints) extent.Include(point);
    const bool degrees =
        coordinates == Coordinates::Degrees || (coordinates == Coordinates::Guess && IsDegrees(extent));
    if (degrees) {
        if (extent.bottom < -90 || extent.top > 90)
            throw BoundaryError(NORVANTA_TEXT("geo", "ha latitudini oltre i 90 gradi"));
        mMap.mProjection = Projection::Fitting(extent);
        for (Point& point : mMap.mPoints) point = mMap.mProjection.Forward({point.y, point.x});
    }
    mMap.mDetail.resize(mMap.mPoints.size());
    for (BoundaryMap::Feature& feature : mMap.mFeatures) {
        for (std::uint32_t ring = feature.firstRing; ring < feature.endRing; ++ring) {
            const std::span<const Point> vertices = mMap.Ring(ring);
            for (const Point& point : vertices) feature.bounds.Include(point);
            RingDetail(vertices, std::span(mMap.mDetail).subspan(mMap.mRingStarts[ring], vertices.size()));
        }
        mMap.mBounds.Include(feature.bounds);
    }
    return std::move(mMap);
}

}  // namespace norvanta::geo
