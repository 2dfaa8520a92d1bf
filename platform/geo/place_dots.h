// The places' coordinates as a map of their own, where there is no map file: a dot for each place that has them, on
// the plane that fits them all (projection.h), projected once as the map is made and only read afterwards.
#pragma once

#include "data/places.h"
#include "platform/geo/geometry.h"
#include "platform/geo/projection.h"

#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace norvanta::geo {

class PlaceDots {
public:
    // Where a dot lies on the plane, in single precision, a few centimetres at the world's size: 8 bytes a place.
    // A place without coordinates has NaN for x.
    struct Dot {
        float x = NAN;
        float y = NAN;
        bool Exists() const { return !std::isnan(x); }
    };

    // At least this many units of the plane (degrees, about) are the whole map, so that places that all lie at one
    // spot show with their surroundings.
    static constexpr double kLeastExtent = 1;

    // The dots of places: projected as Projection::Fitting their coordinates' extent.
    explicit PlaceDots(std::shared_ptr<const data::Places> places);

    const data::Places& Places() const { return *mPlaces; }
    const Projection& Projected() const { return mProjection; }
    // Of every dot, no narrower or lower than kLeastExtent.
    const Box& Bounds() const { return mBounds; }
    // Each row's dot, in the order of the rows.
    std::span<const Dot> Dots() const { return mDots; }
    // Where the dot of row lies; nothing for a place without one.
    std::optional<Point> At(int row) const;

    // Of the dots within reach of point (in the plane's units), the row of the nearest, the first row among equals;
    // nothing when none is.
    std::optional<int> Nearest(Point point, double reach) const;

private:
    std::shared_ptr<const data::Places> mPlaces;
    Projection mProjection;
    Box mBounds;
    std::vector<Dot> mDots;
};

}  // namespace norvanta::geo
