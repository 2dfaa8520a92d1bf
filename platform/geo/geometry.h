// Points and boxes of the plane a map is drawn in, and of the earth in degrees. Plain values; no storage, no Qt.
#pragma once

#include <algorithm>
#include <limits>

namespace norvanta::geo {

// A point of the map's plane: x grows eastwards, y northwards (a screen's y is the other way).
struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// A place on the earth, in decimal degrees (WGS 84).
struct LatLon {
    double latitude = 0;
    double longitude = 0;
    friend bool operator==(const LatLon&, const LatLon&) = default;
};

// An axis-aligned box of the plane; empty until a point is put in.
struct Box {
    double left = std::numeric_limits<double>::infinity();
    double bottom = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    double top = -std::numeric_limits<double>::infinity();

    friend bool operator==(const Box&, const Box&) = default;

    bool Empty() const { return left > right || bottom > top; }
    double Width() const { return Empty() ? 0 : right - left; }
    double Height() const { return Empty() ? 0 : top - bottom; }
    Point Centre() const { return {(left + right) / 2, (bottom + top) / 2}; }

    void Include(Point point) {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        bottom = std::min(bottom, point.y);
        top = std::max(top, point.y);
    }
    void Include(const Box& other) {
        if (other.Empty()) return;
        Include(Point{other.left, other.bottom});
        Include(Point{other.right, other.top});
    }
    bool Contains(Point point) const {
        return point.x >= left && point.x <= right && point.y >= bottom && point.y <= top;
    }
    bool Meets(const Box& other) const {
        return !Empty() && !other.Empty() && left <= other.right && other.left <= right && bottom <= other.top &&
               other.bottom <= top;
    }
};

}  // namespace norvanta::geo
