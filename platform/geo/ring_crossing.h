// The even-odd rule for a point and a closed ring of vertices, for any point type with x and y: a boundary file's
// features (their holes and islands) and the demo map's land and cells alike.
#pragma once

#include <cstddef>

namespace norvanta::geo {

// Whether point lies inside ring, a closed ring whose last vertex joins its first: a ray from point in the direction
// of growing x crosses an odd number of its edges. A ring of fewer than 3 vertices has nothing inside; a point on an
// edge may fall either side. Counted over several rings at once (a shape with holes, islands), the parities add up:
// inside the whole when inside an odd number of them.
template <typename Ring, typename Point>
bool InsideRing(const Ring& ring, const Point& point) {
    bool inside = false;
    const std::size_t count = ring.size();
    if (count == 0) return false;
    for (std::size_t i = 0, j = count - 1; i < count; j = i++) {
        const auto& a = ring[i];
        const auto& b = ring[j];
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

}  // namespace norvanta::geo
