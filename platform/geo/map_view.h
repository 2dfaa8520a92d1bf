// The part of a map's plane that the map's area shows, and where each point of the plane lies in the area's pixels
// (y downwards, as on a screen). Both toolkits zoom, pan and click through it, so that they show the same part of
// the map for the same events.
//
// The view keeps its zoom between showing the whole map and kMaxZoom times that, and its centre within the map.
#pragma once

#include "platform/geo/geometry.h"
#include "platform/geo/projection.h"

namespace norvanta::geo {

class MapView {
public:
    // Pixels left free around what Show fits into the area, on each side.
    static constexpr double kMargin = 20;
    // How far in the view zooms, against the whole map: from the 1:50m world down to a town's streets.
    static constexpr double kMaxZoom = 4096;
    // What Show fits is never less than this part of the whole map's larger side across: a place at one spot shows
    // with its surroundings (a country of the world, a province of a country).
    static constexpr double kLeastShownPart = 16;

    MapView() = default;
    // A view of whole, fitted into an area of width by height pixels; it shows all of it. A whole with no width or
    // height is taken as a unit square around its centre.
    MapView(const Box& whole, double width, double height);

    void ShowWhole();
    // Fits box into the area less the margin, keeping its proportions, centred; a box less than kLeastShownPart
    // across, as one around its centre that is; an empty box shows the whole map.
    void Show(const Box& box);
    // Zooms by factor (above 1: in) keeping the plane's point under the pixel x, y there, within the zoom's limits.
    void ZoomAt(double x, double y, double factor);
    // Moves what is shown by dx, dy pixels, as a drag of the map does.
    void PanBy(double dx, double dy);

    Point ToPixel(Point point) const;
    Point ToPlane(double x, double y) const;
    // Pixels for a unit of the plane.
    double Scale() const { return mScale; }
    // What the area shows of the plane.
    Box Shown() const;
    // How far in the view is, against the whole map (1 for the whole).
    double Zoom() const { return mScale / mWholeScale; }
    double Width() const { return mWidth; }
    double Height() const { return mHeight; }

private:
    void Clamp();

    Box mWhole;
    double mWidth = 1;
    double mHeight = 1;
    double mWholeScale = 1;
    double mScale = 1;
    Point mCentre;
};

// The box of longitudes (x) and latitudes (y) that a view shows of a map in degrees: the range of the places at its
// edges, within the earth's. For a planar map, the box of the plane it shows.
Box DegreesShown(const MapView& view, const Projection& projection);

}  // namespace norvanta::geo
