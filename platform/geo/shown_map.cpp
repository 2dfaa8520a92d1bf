#include "platform/geo/shown_map.h"

#include <stdexcept>
#include <utility>

namespace norvanta::geo {

ShownMap::ShownMap(std::shared_ptr<const BoundaryMap> map, double width, double height)
    : mMap(std::move(map)), mView(mMap->Bounds(), width, height), mPlaces(mMap->Features().size()) {}

ui::MapShapeNames ShownMap::ShapeNames() const {
    ui::MapShapeNames names;
    names.properties = mMap->Keys();
    for (const BoundaryMap::Feature& feature : mMap->Features()) names.shapes.push_back(feature.values);
    return names;
}

void ShownMap::NameShapes(const std::vector<std::optional<ui::MapPlace>>& places) {
    if (places.size() != mPlaces.size()) throw std::invalid_argument("a place for each of the map's features");
    mPlaces = places;
}

void ShownMap::Mark(const std::optional<ui::MapPlace>& place) {
    mMarked = place;
    mView.Show(MarkedBounds());
}

Box ShownMap::MarkedBounds() const {
    Box bounds;
    if (!mMarked) return bounds;
    for (std::size_t feature = 0; feature < mPlaces.size(); ++feature)
        if (mPlaces[feature] == mMarked) bounds.Include(mMap->Features()[feature].bounds);
    return bounds;
}

const ui::MapPlace* ShownMap::PlaceAt(double x, double y) const {
    const Point point = mView.ToPlane(x, y);
    const ui::MapPlace* found = nullptr;
    double foundArea = 0;
    for (std::size_t feature = 0; feature < mPlaces.size(); ++feature) {
        const std::optional<ui::MapPlace>& place = mPlaces[feature];
        if (!place || !mMap->Covers(feature, point)) continue;
        const Box& bounds = mMap->Features()[feature].bounds;
        const double area = bounds.Width() * bounds.Height();
        if (found == nullptr || ui::ClickPrefers(place->level, area, found->level, foundArea)) {
            found = &*place;
            foundArea = area;
        }
    }
    return found;
}

}  // namespace norvanta::geo
