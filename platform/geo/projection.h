// How a map turns degrees into the plane it is drawn in, chosen to fit what it shows: a boundary file's extent, or
// that of the places' coordinates when there is no boundary file.
//
// - A country or smaller (less than 100 degrees of longitude and 60 of latitude): equirectangular, longitudes
//   scaled by the cosine of the middle latitude, so that shapes near that latitude keep their proportions; at a
//   country's size the distortion is a few per cent and a degree stays a degree of latitude.
// - Anything wider: Equal Earth (Šavrič, Patterson and Jenny, 2018), an equal-area projection for world maps whose
//   meridians curve gently, so that no continent is blown up as in plate carrée or Mercator and the poles stay
//   short lines; it has a closed form one way and a few Newton steps the other.
// - Planar: coordinates that are no degrees (a Shapefile in a national grid, metres) are drawn as they are.
#pragma once

#include "platform/geo/geometry.h"

#include <optional>

namespace norvanta::geo {

class Projection {
public:
    enum class Kind { Planar, Equirectangular, EqualEarth };

    // Planar: points are drawn as they are.
    Projection() = default;
    // The projection for degrees spread over extent (x longitude, y latitude), as the header says.
    static Projection Fitting(const Box& extent);

    Kind What() const { return mKind; }
    // Whether points are degrees, so that Forward and Inverse mean something.
    bool Geographic() const { return mKind != Kind::Planar; }

    // Where place lies on the plane; for Planar, x is the longitude and y the latitude as they stand.
    Point Forward(LatLon place) const;
    // The place at point; Equal Earth's points off the earth's outline give the nearest longitude and latitude
    // within the outline's range. For Planar, the point as it stands.
    LatLon Inverse(Point point) const;

    friend bool operator==(const Projection&, const Projection&) = default;

private:
    friend class BoundaryMapBytes;  // keeps it in the cache folder (kept_boundary_map.h)
    Kind mKind = Kind::Planar;
    double mLongitudeScale = 1;  // Equirectangular: the cosine of the middle latitude
};

}  // namespace norvanta::geo
