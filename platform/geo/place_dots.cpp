#include "platform/geo/place_dots.h"

#include <algorithm>

namespace norvanta::geo {

PlaceDots::PlaceDots(std::shared_ptr<const data::Places> places) : mPlaces(std::move(places)) {
    const int rows = mPlaces->RowCount();
    Box degrees;
    for (int row = 0; row < rows; ++row)
        if (const std::optional<data::Coordinates> where = mPlaces->Where(row))
            degrees.Include(Point{where->longitude, where->latitude});
    mProjection = Projection::Fitting(degrees);
    mDots.resize(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        const std::optional<data::Coordinates> where = mPlaces->Where(row);
        if (!where) continue;
        const Point point = mProjection.Forward({where->latitude, where->longitude});
        mDots[static_cast<std::size_t>(row)] = {static_cast<float>(point.x), static_cast<float>(point.y)};
        mBounds.Include(point);
    }
    if (mBounds.Empty()) mBounds.Include(Point{0, 0});
    const Point centre = mBounds.Centre();
    const double halfWidth = std::max(mBounds.Width(), kLeastExtent) / 2;
    const double halfHeight = std::max(mBounds.Height(), kLeastExtent) / 2;
    mBounds = Box{centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth, centre.y + halfHeight};
}

std::optional<Point> PlaceDots::At(int row) const {
    const Dot dot = mDots.at(static_cast<std::size_t>(row));
    if (!dot.Exists()) return std::nullopt;
    return Point{dot.x, dot.y};
}

std::optional<int> PlaceDots::Nearest(Point point, double reach) const {
    std::optional<int> nearest;
    double least = reach * reach;
    for (std::size_t row = 0; row < mDots.size(); ++row) {
        const double dx = mDots[row].x - point.x;
        const double dy = mDots[row].y - point.y;
        const double distance = dx * dx + dy * dy;  // NaN, never less, for a place without a dot
        if (distance <= least && (!nearest || distance < least)) {
            nearest = static_cast<int>(row);
            least = distance;
        }
    }
    return nearest;
}

}  // namespace norvanta::geo
