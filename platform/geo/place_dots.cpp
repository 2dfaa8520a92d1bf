#include "platform/geo/place_dots.h"
#include "platform/geo/vector_registers.h"

#include <algorithm>

namespace norvanta::geo {

// The dots are made on the window's thread, as its map is shown, after Qt's code: the vector registers are cleared
// first (vector_registers.h). The world's 148,038 places without a map are shown in 143 ms instead of 198 (medians of
// 21 launches in turn, offscreen, release build, load 3; the bare window 24.7 ms), as soon as with the countries' map
// beside them (0.88-1.00 of the time instead of 0.65-0.70: BM_Startup world_map_vs_places, norvanta-bench-processes).
PlaceDots::PlaceDots(std::shared_ptr<const data::Places> places) : mPlaces(std::move(places)) {
    ClearVectorUpperHalves();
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
