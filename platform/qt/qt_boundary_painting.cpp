#include "platform/qt/qt_boundary_painting.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace norvanta::qt {

namespace {

constexpr double kOutlineWidth = 3;  // pixels, the mark's, as a drawing's
constexpr int kTintAlpha = 110;      // of 255, as a drawing's mark
// Less than this many pixels apart, a vertex adds nothing a person sees.
constexpr double kVisibleDetail = 0.5;

// The feature's outline in the area's pixels, of the vertices that matter at the view's scale.
QPainterPath OutlineOf(const geo::ShownMap& map, std::size_t feature) {
    const geo::BoundaryMap& boundaries = map.Map();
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

}  // namespace

void PaintBoundaryMap(QPainter& painter, const geo::ShownMap& map, const QPalette& palette) {
    const geo::MapView& view = map.View();
    const QRectF area(0, 0, view.Width(), view.Height());
    painter.fillRect(area, palette.color(QPalette::Base));
    const geo::Box shown = view.Shown();
    const QColor land = palette.color(QPalette::Window);
    const QColor border = palette.color(QPalette::Mid);
    const QColor highlight = palette.color(QPalette::Highlight);
    QColor tint = highlight;
    tint.setAlpha(kTintAlpha);
    painter.setRenderHint(QPainter::Antialiasing);
    std::vector<QPainterPath> marked;
    const std::vector<geo::BoundaryMap::Feature>& features = map.Map().Features();
    for (std::size_t feature = 0; feature < features.size(); ++feature) {
        if (!features[feature].bounds.Meets(shown)) continue;
        QPainterPath outline = OutlineOf(map, feature);
        painter.fillPath(outline, land);
        painter.strokePath(outline, QPen(border, 0.8));
        if (map.Marked() && map.PlaceOf(feature) == map.Marked()) marked.push_back(std::move(outline));
    }
    // Over every other feature, so that no neighbour's outline crosses the mark's.
    QPen markPen(highlight, kOutlineWidth);
    markPen.setJoinStyle(Qt::RoundJoin);
    for (const QPainterPath& outline : marked) {
        painter.fillPath(outline, tint);
        painter.strokePath(outline, markPen);
    }
}

}  // namespace norvanta::qt
