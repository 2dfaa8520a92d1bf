#include "platform/qt/qt_drawn_map_painting.h"
#include "platform/qt/qt_dot_stamp.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <cmath>
#include <numbers>

namespace norvanta::qt {

namespace {

constexpr double kOutlineWidth = 3;  // pixels, the mark's, as a drawing's
constexpr int kTintAlpha = 110;      // of 255, as a drawing's mark
// Less than this many pixels apart, a vertex adds nothing a person sees.
constexpr double kVisibleDetail = 0.5;
// Pixels across a place's dot, and a marked place's.
constexpr double kDot = 3;
constexpr double kMarkedDot = 5;

// The feature's outline in the area's pixels, of the vertices that matter at the view's scale.
QPainterPath OutlineOf(const geo::ShownMap& map, std::size_t feature) {
    const geo::BoundaryMap& boundaries = *map.Boundaries();
    const geo::BoundaryMap::Feature& shape = boundaries.Features()[feature];
    const geo::MapView& view = map.View();
    const auto least = static_cast<float>(kVisibleDetail / view.Scale());
    QPainterPath outline;
    outline.setFillRule(Qt::OddEvenFill);
    QPolygonF ring;
    for (std::uint32_t r = shape.firstRing; r < shape.endRing; ++r) {
        const std::span<const geo::Point> points = boundaries.Ring(r);
        const std::span<const float> detail = boundaries.Detail(r);
        ring.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (detail[i] < least) continue;
            const geo::Point pixel = view.ToPixel(points[i]);
            ring.append(QPointF(pixel.x, pixel.y));
        }
        if (ring.size() < 3) continue;
        outline.addPolygon(ring);
        outline.closeSubpath();
    }
    return outline;
}

void PaintBoundaries(QPainter& painter, const geo::ShownMap& map, const QPalette& palette) {
    const geo::Box shown = map.View().Shown();
    const QColor land = palette.color(QPalette::Window);
    const QColor border = palette.color(QPalette::Mid);
    const QColor highlight = palette.color(QPalette::Highlight);
    QColor tint = highlight;
    tint.setAlpha(kTintAlpha);
    std::vector<QPainterPath> marked;
    const std::vector<geo::BoundaryMap::Feature>& features = map.Boundaries()->Features();
    for (std::size_t feature = 0; feature < features.size(); ++feature) {
        if (!features[feature].bounds.Meets(shown)) continue;
        QPainterPath outline = OutlineOf(map, feature);
        // The land is filled without antialiasing, its edge under the antialiased border: the world's 241 countries
        // are painted in 15.1 M instructions instead of 20.7 M (callgrind).
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillPath(outline, land);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.strokePath(outline, QPen(border, 0.8));
        if (map.Marked().shape && map.PlaceOf(feature) == map.Marked().shape) marked.push_back(std::move(outline));
    }
    // Over every other feature, so that no neighbour's outline crosses the mark's.
    QPen markPen(highlight, kOutlineWidth);
    markPen.setJoinStyle(Qt::RoundJoin);
    for (const QPainterPath& outline : marked) {
        painter.fillPath(outline, tint);
        painter.strokePath(outline, markPen);
    }
}

// Dots of diameter pixels across at the points of the plane, blended over picture, of the view's size at ratio device
// pixels a pixel; those out of view add nothing.
template <typename Points>
void PaintPoints(QImage& picture, double ratio, const geo::MapView& view, const Points& points, const QColor& colour,
                 double diameter) {
    DotStamp stamp(picture.width(), picture.height(), diameter * ratio);
    for (const auto& point : points) {
        const geo::Point pixel = view.ToPixel({point.x, point.y});
        stamp.At(pixel.x * ratio, pixel.y * ratio);
    }
    stamp.PaintInto(picture, colour);
}

// The background and the dots, as one picture of the device's pixels. A place without coordinates has a NaN dot,
// which lies in no view.
void PaintDots(QPainter& painter, const geo::ShownMap& map, const QPalette& palette) {
    const geo::MapView& view = map.View();
    const double ratio = painter.device()->devicePixelRatioF();
    QImage picture(static_cast<int>(std::ceil(view.Width() * ratio)),
                   static_cast<int>(std::ceil(view.Height() * ratio)), QImage::Format_ARGB32_Premultiplied);
    picture.fill(palette.color(QPalette::Base));
    PaintPoints(picture, ratio, view, map.Dots()->Dots(), palette.color(QPalette::Mid), kDot);
    PaintPoints(picture, ratio, view, map.MarkedDots(), palette.color(QPalette::Highlight), kMarkedDot);
    picture.setDevicePixelRatio(ratio);
    painter.drawImage(QPointF(0, 0), picture);
}

// A pin as maps draw one: a disc in the highlight colour with a white middle, on a point that touches the place.
void PaintPin(QPainter& painter, const geo::ShownMap& map, const QPalette& palette) {
    const std::optional<geo::Point> pin = map.Pin();
    if (!pin) return;
    const geo::Point tip = map.View().ToPixel(*pin);
    const QPointF place(tip.x, tip.y);
    const QPointF middle = place - QPointF(0, geo::ShownMap::kPinHeight);
    const double radius = geo::ShownMap::kPinRadius;
    // The point's sides touch the disc where they leave it, this many degrees off the disc's lowest point's normal.
    const double touch = std::asin(radius / geo::ShownMap::kPinHeight) * 180 / std::numbers::pi;
    QPainterPath shape;
    shape.moveTo(place);
    shape.arcTo(QRectF(middle.x() - radius, middle.y() - radius, 2 * radius, 2 * radius), 180 + touch,
                -(180 + 2 * touch));
    shape.closeSubpath();
    painter.setPen(QPen(palette.color(QPalette::Shadow), 1));
    painter.setBrush(palette.color(QPalette::Highlight));
    painter.drawPath(shape);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.color(QPalette::HighlightedText));
    painter.drawEllipse(middle, radius * 0.4, radius * 0.4);
}

}  // namespace

void PaintDrawnMap(QPainter& painter, const geo::ShownMap& map, const QPalette& palette) {
    painter.setRenderHint(QPainter::Antialiasing);
    if (map.Dots()) {
        PaintDots(painter, map, palette);
    } else {
        const geo::MapView& view = map.View();
        painter.fillRect(QRectF(0, 0, view.Width(), view.Height()), palette.color(QPalette::Base));
        PaintBoundaries(painter, map, palette);
    }
    PaintPin(painter, map, palette);
}

}  // namespace norvanta::qt
