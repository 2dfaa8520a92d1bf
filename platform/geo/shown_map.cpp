/*
 * Keeps one of two maps, a boundary map or place dots, together with a MapView fitted to that
 * map's bounds. Each constructor sets exactly one of the two pointers, and the rest of the code
 * branches on which one is set. Mark stores the mark, collects the dots of the marked places and
 * refits the view to MarkedBounds. TargetAt resolves a click in a fixed order: first the pin, then
 * the nearest dot, then the feature underneath.
 */
#include "platform/geo/shown_map.h"

#include "ui/map_texts.h"

#include <stdexcept>
#include <utility>

namespace norvanta::geo {

// mPlaces starts with one empty entry per feature, so features stand for nothing until NameShapes
// is called.
ShownMap::ShownMap(std::shared_ptr<const BoundaryMap> map, double width, double height)
    : mBoundaries(std::move(map)),
      mView(mBoundaries->Bounds(), width, height),
      mPlaces(mBoundaries->Features().size()) {}

// With dots, mPlaces stays empty, so FeatureAt never finds a feature.
ShownMap::ShownMap(std::shared_ptr<const PlaceDots> dots, double width, double height)
    : mDots(std::move(dots)), mView(mDots->Bounds(), width, height) {}

const Projection& ShownMap::Projected() const { return mBoundaries ? mBoundaries->Projected() : mDots->Projected(); }

ui::MapShapeNames ShownMap::ShapeNames() const {
    ui::MapShapeNames names;
    if (!mBoundaries) return names;
    names.properties = mBoundaries->Keys();
    for (const BoundaryMap::Feature& feature : mBoundaries->Features()) names.shapes.push_back(feature.values);
    return names;
}

void ShownMap::NameShapes(const std::vector<std::optional<ui::MapPlace>>& places) {
    if (places.size() != mPlaces.size()) throw std::invalid_argument("a place for each of the map's features");
    mPlaces = places;
}

ui::MapCoordinates ShownMap::ShowPlaces(std::shared_ptr<const data::Places> places) {
    // A dots map already places every row itself; mPlaced stays null and PointOf reads the dots.
    if (mDots) return ui::MapCoordinates::PinAndDots;
    // A planar map cannot project latitudes and longitudes, so nothing is kept.
    if (!Projected().Geographic()) return ui::MapCoordinates::None;
    mPlaced = std::move(places);
    return ui::MapCoordinates::Pin;
}

void ShownMap::Mark(const ui::MapMark& mark) {
    mMark = mark;
    mMarkedDots.clear();
    // The positions first through end of the level's index are mapped to rows; rows that have no
    // dot are skipped.
    if (mMark.places && mDots) {
        const data::LevelIndex& index = mDots->Places().Index(mMark.places->place.level);
        for (int position = mMark.places->first; position < mMark.places->end; ++position)
            if (const std::optional<Point> dot = mDots->At(index.RowAt(position))) mMarkedDots.push_back(*dot);
    }
    mView.Show(MarkedBounds());
}

Box ShownMap::MarkedBounds() const {
    Box bounds;
    if (mMark.shape) {
        // Several features may stand for the same place, and every one of them is included.
        for (std::size_t feature = 0; feature < mPlaces.size(); ++feature)
            if (mPlaces[feature] == mMark.shape) bounds.Include(mBoundaries->Features()[feature].bounds);
    }
    for (const Point& dot : mMarkedDots) bounds.Include(dot);
    if (const std::optional<Point> pin = Pin()) bounds.Include(*pin);
    return bounds;
}

std::optional<Point> ShownMap::PointOf(int row) const {
    if (mDots) return mDots->At(row);
    if (!mPlaced) return std::nullopt;
    const std::optional<data::Coordinates> where = mPlaced->Where(row);
    if (!where) return std::nullopt;
    // Forward takes latitude first, then longitude.
    return Projected().Forward({where->latitude, where->longitude});
}

std::optional<Point> ShownMap::Pin() const {
    if (!mMark.city) return std::nullopt;
    return PointOf(mMark.city->row);
}

std::optional<MapTarget> ShownMap::TargetAt(double x, double y) const {
    if (const std::optional<Point> pin = Pin()) {
        // tip is the place's pixel; the disc's centre lies kPinHeight above it, since pixel y
        // grows downward. For example, with the tip at (100,200), a click at (104,185) gives dx 4
        // and dy 3, so 25 ≤ 49 and the pin is picked.
        const Point tip = mView.ToPixel(*pin);
        const double dx = x - tip.x;
        const double dy = y - (tip.y - kPinHeight);
        const bool onTip = (x - tip.x) * (x - tip.x) + (y - tip.y) * (y - tip.y) <= kDotReach * kDotReach;
        if (onTip || dx * dx + dy * dy <= kPinRadius * kPinRadius) return mMark.city->row;
    }
    const Point point = mView.ToPlane(x, y);
    if (mDots)
        if (const std::optional<int> row = mDots->Nearest(point, kDotReach / mView.Scale())) return *row;
    if (const ui::MapPlace* place = FeatureAt(point)) return *place;
    return std::nullopt;
}

const ui::MapPlace* ShownMap::FeatureAt(Point point) const {
    const ui::MapPlace* found = nullptr;
    double foundArea = 0;
    for (std::size_t feature = 0; feature < mPlaces.size(); ++feature) {
        const std::optional<ui::MapPlace>& place = mPlaces[feature];
        if (!place || !mBoundaries->Covers(feature, point)) continue;
        const Box& bounds = mBoundaries->Features()[feature].bounds;
        // The size measure is the area of the feature's bounding box, not of its polygon.
        const double area = bounds.Width() * bounds.Height();
        if (found == nullptr || ui::ClickPrefers(place->level, area, found->level, foundArea)) {
            found = &*place;
            foundArea = area;
        }
    }
    return found;
}

data::Message ShownMap::Caption(const MapTarget& target) const {
    if (const auto* place = std::get_if<ui::MapPlace>(&target)) return ui::ShapeCaption(*place);
    // A plain int target is a row, named from the dots' places or the pinned places.
    return data::Message::Verbatim(ui::DotCaption(mDots ? mDots->Places() : *mPlaced, std::get<int>(target)));
}

}  // namespace norvanta::geo
