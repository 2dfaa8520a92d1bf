// A boundary file's map as the window shows it: which place each feature stands for, the place marked, and the view
// (map_view.h), which shows the marked place large. Both toolkits keep one and answer clicks and draw through it,
// so that they mark, zoom and pick alike. Read on the window's thread only.
#pragma once

#include "platform/geo/boundary_map.h"
#include "platform/geo/map_view.h"
#include "ui/toolkit.h"

#include <memory>
#include <optional>
#include <vector>

namespace norvanta::geo {

class ShownMap {
public:
    // map shown whole in an area of width by height pixels; no feature stands for a place until NameShapes.
    ShownMap(std::shared_ptr<const BoundaryMap> map, double width, double height);

    const BoundaryMap& Map() const { return *mMap; }
    // Each feature's texts, by the file's properties.
    ui::MapShapeNames ShapeNames() const;
    // The place of each feature, in their order. Throws std::invalid_argument unless there is one for each.
    void NameShapes(const std::vector<std::optional<ui::MapPlace>>& places);
    const std::optional<ui::MapPlace>& PlaceOf(std::size_t feature) const { return mPlaces.at(feature); }

    // Marks place and shows it large: the view fits its features into the area; with nothing marked, or a place
    // with no feature, the view shows the whole map.
    void Mark(const std::optional<ui::MapPlace>& place);
    const std::optional<ui::MapPlace>& Marked() const { return mMarked; }
    // Of the features of the marked place, the box; empty when nothing is marked.
    Box MarkedBounds() const;

    // The place a click at the pixel x, y picks: of the features under it that stand for a place, the one
    // ui::ClickPrefers (by the area of their boxes); nothing off them all.
    const ui::MapPlace* PlaceAt(double x, double y) const;

    MapView& View() { return mView; }
    const MapView& View() const { return mView; }
    // Where place is drawn, in the area's pixels.
    Point PixelOf(LatLon place) const { return mView.ToPixel(mMap->Projected().Forward(place)); }

private:
    std::shared_ptr<const BoundaryMap> mMap;
    MapView mView;
    std::vector<std::optional<ui::MapPlace>> mPlaces;
    std::optional<ui::MapPlace> mMarked;
};

}  // namespace norvanta::geo
