// A map the window draws itself, as it shows it: a boundary file's features, or, where there is no map file, the
// places' dots (place_dots.h). It knows which place each feature stands for, what is marked (the shape of a place,
// the dots of a place's places, the pin of a city), and the view (map_view.h), which shows the mark large. Both
// toolkits keep one and answer clicks and draw through it, so that they mark, zoom and pick alike. Read on the
// window's thread only.
#pragma once

#include "platform/geo/boundary_map.h"
#include "platform/geo/map_view.h"
#include "platform/geo/place_dots.h"
#include "ui/toolkit.h"

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace norvanta::geo {

// What a click on the map picks: the place of a shape, or the place of a row by its dot or its pin.
using MapTarget = std::variant<ui::MapPlace, int>;

class ShownMap {
public:
    // The pin stands on the place it marks: a disc of kPinRadius pixels whose centre is kPinHeight pixels above it,
    // and a point below; a click on the disc or within kDotReach of the place picks it.
    static constexpr double kPinRadius = 7;
    static constexpr double kPinHeight = 18;
    // How near a click must fall to a dot to pick its place, in pixels: a dot is drawn some 3 pixels wide, and a
    // hand is not that precise.
    static constexpr double kDotReach = 5;

    // map shown whole in an area of width by height pixels; no feature stands for a place until NameShapes.
    ShownMap(std::shared_ptr<const BoundaryMap> map, double width, double height);
    // The places' dots, shown whole in an area of width by height pixels.
    ShownMap(std::shared_ptr<const PlaceDots> dots, double width, double height);

    // The boundary file's map; null for the places' dots.
    const BoundaryMap* Boundaries() const { return mBoundaries.get(); }
    // The places' dots; null for a boundary file's map.
    const PlaceDots* Dots() const { return mDots.get(); }
    const Projection& Projected() const;

    // Each feature's texts, by the file's properties; none for the places' dots.
    ui::MapShapeNames ShapeNames() const;
    // The place of each feature, in their order. Throws std::invalid_argument unless there is one for each.
    void NameShapes(const std::vector<std::optional<ui::MapPlace>>& places);
    const std::optional<ui::MapPlace>& PlaceOf(std::size_t feature) const { return mPlaces.at(feature); }
    // Keeps places, so that a city can be pinned, and returns what the map shows of where they are: the places'
    // dots show all, a boundary file in degrees pins, one in a plane of its own shows nothing.
    ui::MapCoordinates ShowPlaces(std::shared_ptr<const data::Places> places);

    // Marks mark and shows it large: the view fits the marked place's features, the marked places' dots and the pin
    // into the area, what lies at one spot with the surroundings MapView::Show gives it; with nothing marked, the
    // whole map.
    void Mark(const ui::MapMark& mark);
    const ui::MapMark& Marked() const { return mMark; }
    // What the mark covers on the plane, as Mark fits it; empty when nothing is marked.
    Box MarkedBounds() const;
    // Where the marked places' dots lie on the plane, in the order of their level's index; none on a boundary map.
    const std::vector<Point>& MarkedDots() const { return mMarkedDots; }
    // Where the pin stands on the plane; nothing when no city is pinned.
    std::optional<Point> Pin() const;

    // What a click at the pixel x, y picks: the pinned city on its pin; the place of the nearest dot within
    // kDotReach; of the features under it that stand for a place, the one ui::ClickPrefers (by the area of their
    // boxes); nothing off them all.
    std::optional<MapTarget> TargetAt(double x, double y) const;
    // The place of a row, as the pointer over its dot or pin names it.
    data::Message Caption(const MapTarget& target) const;

    MapView& View() { return mView; }
    const MapView& View() const { return mView; }
    // Where place is drawn, in the area's pixels.
    Point PixelOf(LatLon place) const { return mView.ToPixel(Projected().Forward(place)); }

private:
    const ui::MapPlace* FeatureAt(Point point) const;
    std::optional<Point> PointOf(int row) const;

    std::shared_ptr<const BoundaryMap> mBoundaries;
    std::shared_ptr<const PlaceDots> mDots;
    std::shared_ptr<const data::Places> mPlaced;  // whose city may be pinned; none for a map in a plane of its own
    MapView mView;
    std::vector<std::optional<ui::MapPlace>> mPlaces;  // of each feature
    ui::MapMark mMark;
    std::vector<Point> mMarkedDots;
};

}  // namespace norvanta::geo
