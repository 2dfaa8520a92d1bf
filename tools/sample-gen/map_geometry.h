// Plane geometry for the demo map: smooth irregular land outlines, Voronoi cells clipped to the land, and the
// spot inside a cell where its name fits. Coordinates are picture pixels, y pointing down.
#pragma once

#include <optional>
#include <vector>

namespace norvanta::samplegen {

class SplitMix64;

struct Point {
    double x = 0;
    double y = 0;
};

using Polygon = std::vector<Point>;

// A piece of land: an ellipse turned by RotationDeg (clockwise on screen), wider at its first end by Taper, with
// a long axis that may curve, and a coast made irregular by a sum of sines. U runs along the long axis (-1 at
// the first end, 1 at the other), V across it (-1 to 1 from side to side).
struct LandShape {
    Point centre;
    double halfLength = 0;
    double halfWidth = 0;
    double rotationDeg = 0;
    double taper = 0;
    double bend = 0;       // how far the long axis curves sideways at its ends, as a share of the half width
    double roughness = 0;  // amplitude of the coast's wiggles, as a share of the radius
};

// The coast of shape as a closed polygon of samples points; the wiggles' phases come from random.
Polygon LandOutline(const LandShape& shape, int samples, SplitMix64& random);

// The point at (u, v) of shape's own frame, on screen.
Point LandPoint(const LandShape& shape, double u, double v);

// The part of land nearer to seeds[own] than to every other seed. When the land is not convex the result may
// hold thin zero-area bridges along a bisector; they neither fill nor change the area.
Polygon VoronoiCell(const Polygon& land, const std::vector<Point>& seeds, std::size_t own);

Point Centroid(const Polygon& shape);

// The centre of the width x height box that lies inside shape, keeps margin from its edges and is nearest to
// shape's centroid (tried on a one-pixel grid), or nothing when no such box fits.
std::optional<Point> FitBox(const Polygon& shape, double width, double height, double margin);

}  // namespace norvanta::samplegen
