// A map made of a boundary file's features: each feature's text properties and its outline, a set of closed rings
// in the plane its projection (projection.h) draws it in. The map is read once and only read afterwards, from any
// thread.
//
// Outlines are kept whole, and each vertex carries its detail: the largest distance, in the plane's units, by which
// leaving it out (and the vertices of less detail) moves the outline (Douglas-Peucker, worked out once as the map is
// built). Drawn at a scale, a vertex whose detail spans less than half a pixel changes nothing a person sees, so an
// outline is drawn at any zoom from the vertices that matter there, in one pass over its own.
//
// The rings of a feature are filled even-odd: a hole is a ring inside another, whatever way either turns.
#pragma once

#include "platform/geo/geometry.h"
#include "platform/geo/projection.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace norvanta::geo {

class BoundaryMap {
public:
    struct Feature {
        // One text for each of Keys(), in their order; empty where the feature has no such text property.
        std::vector<std::string> values;
        std::uint32_t firstRing = 0;
        std::uint32_t endRing = 0;  // one past the last
        Box bounds;                 // of its rings, in the plane; empty for a feature that has none
        friend bool operator==(const Feature&, const Feature&) = default;
    };

    // The text properties' names, each once, in the order the file first gives them.
    const std::vector<std::string>& Keys() const { return mKeys; }
    const std::vector<Feature>& Features() const { return mFeatures; }
    // The ring's vertices in the plane, not closed (the last is not the first again), and the detail of each.
    std::span<const Point> Ring(std::uint32_t ring) const {
        return std::span(mPoints).subspan(mRingStarts.at(ring), mRingStarts.at(ring + 1) - mRingStarts[ring]);
    }
    std::span<const float> Detail(std::uint32_t ring) const {
        return std::span(mDetail).subspan(mRingStarts.at(ring), mRingStarts.at(ring + 1) - mRingStarts[ring]);
    }
    std::size_t VertexCount() const { return mPoints.size(); }
    // Of every feature's rings; empty when there are none.
    const Box& Bounds() const { return mBounds; }
    const Projection& Projected() const { return mProjection; }

    // Whether point lies inside the feature's outline (even-odd); false for a feature with no rings.
    bool Covers(std::size_t feature, Point point) const;

    friend bool operator==(const BoundaryMap&, const BoundaryMap&) = default;

private:
    friend class BoundaryMapBuilder;
    friend class BoundaryMapBytes;  // keeps it in the cache folder (kept_boundary_map.h)
    std::vector<std::string> mKeys;
    std::vector<Feature> mFeatures;
    std::vector<std::uint32_t> mRingStarts{0};  // ring r is points mRingStarts[r] to mRingStarts[r + 1] - 1
    std::vector<Point> mPoints;
    std::vector<float> mDetail;
    Box mBounds;
    Projection mProjection;
};

// What a reader hands over as it reads a file, feature by feature; it projects the coordinates and works out the
// detail once every feature is in.
class BoundaryMapBuilder {
public:
    // How the file's coordinates are to be taken: as degrees (x the longitude, y the latitude), as planar
    // coordinates, or as degrees when every one lies within their range and planar otherwise (a file that does not
    // say).
    enum class Coordinates { Degrees, Planar, Guess };

    // Past this many vertices in all the file is refused: a 1:10m world of 258 countries has 0.55 million, the
    // finest regions of a national statistics office a few million.
    static constexpr std::size_t kMaxVertices = 16'000'000;

    // Starts the next feature, with its text properties as (name, text) pairs; a name given twice keeps its first.
    void AddFeature(const std::vector<std::pair<std::string, std::string>>& texts);
    // Adds a ring to the feature begun last; a closing vertex equal to the first is dropped, and so is a ring of
    // fewer than three vertices. Throws BoundaryError for a coordinate that is no finite number, or past
    // kMaxVertices.
    void AddRing(std::span<const Point> ring);

    // The map of the features added: each vertex projected (Projection::Fitting for degrees), and its detail worked
    // out. Throws BoundaryError when no feature has a ring.
    BoundaryMap Build(Coordinates coordinates) &&;

private:
    BoundaryMap mMap;
};

}  // namespace norvanta::geo
