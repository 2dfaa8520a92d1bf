/*
 * Reads an SVG map drawing. It prepares the drawing's text, renders the picture at the size that
 * fits the area, and collects the names of the elements that name shapes. What each shape covers
 * is worked out later, in a deferred task. That task parses the drawing again and paints each
 * named element alone onto an OutlineDevice, whose OutlineRecorder draws nothing and keeps every
 * painted path. The paths are then united and mapped from the view box to the picture's pixels.
 */
#include "platform/qt/qt_map_drawing.h"

#include "platform/qt/qt_drawing_pictures.h"
#include "platform/qt/qt_drawing_text.h"

#include <QImageReader>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QSvgRenderer>

#include <limits>
#include <utility>

namespace norvanta::qt {

namespace {

// A paint engine that draws nothing and keeps the outline of everything painted, in the device's coordinates.
class OutlineRecorder final : public QPaintEngine {
public:
    // Claiming every feature lets the painter hand paths, polygons and pixmaps straight to this
    // engine rather than emulating them.
    OutlineRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState& state) override {
        // Only the transform is kept; pens, brushes and clips are not, so a stroked line counts as
        // its path, whatever the pen's width.
        if (state.state() & DirtyTransform) mTransform = state.transform();
    }
    void drawPath(const QPainterPath& path) override { mParts.push_back(mTransform.map(path)); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        QPainterPath path;
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        // Polylines stay open; other polygons are closed so that they bound an area.
        if (mode != PolylineMode) path.closeSubpath();
        drawPath(path);
    }
    // A pixmap covers its whole target rectangle, transparent pixels included.
    void drawPixmap(const QRectF& target, const QPixmap&, const QRectF&) override {
        QPainterPath path;
        path.addRect(target);
        drawPath(path);
    }

    // What was painted since the last call, as one area. The parts are united two by two, then those unions two by
    // two, and so on, so that each part's edges go through some log2(N) unions rather than N.
    QPainterPath Take() {
        std::vector<QPainterPath> parts = std::exchange(mParts, {});
        // Five parts become three (0+1, 2+3, 4), then two, then one.
        while (parts.size() > 1) {
            std::vector<QPainterPath> united;
            for (std::size_t i = 0; i + 1 < parts.size(); i += 2) united.push_back(parts[i].united(parts[i + 1]));
            if (parts.size() % 2 != 0) united.push_back(std::move(parts.back()));
            parts = std::move(united);
        }
        // An element that painted nothing gives an empty path.
        return parts.empty() ? QPainterPath() : std::move(parts.front());
    }

private:
    QTransform mTransform;
    std::vector<QPainterPath> mParts;
};

class OutlineDevice final : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &mRecorder; }
    OutlineRecorder& Recorder() { return mRecorder; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
        // The painter's window and viewport start as this rectangle, so coordinates pass through
        // unscaled.
        case PdmHeight: return 1 << 16;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        // With a ratio of 1, the recorded coordinates are those the painter was given.
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return QPaintDevice::metric(metric);
        }
    }

private:
    mutable OutlineRecorder mRecorder;
};

// The area an element covers, in the drawing's own coordinates. Drawn alone, into bounds equal to its own, an
// element is drawn where it lies within its parent, which the renderer leaves out (transformForElement puts it back).
QPainterPath AreaOf(QSvgRenderer& renderer, const QString& id) {
    OutlineDevice device;
    {
        QPainter painter(&device);
        renderer.render(&painter, id, renderer.boundsOnElement(id));
    }
    return renderer.transformForElement(id).map(device.Recorder().Take());
}

QImage Render(QSvgRenderer& renderer, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The drawing need not cover the whole image, so the uncovered pixels are made transparent
    // first.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

}  // namespace

std::uint64_t MaxPictureBytes() {
    const int megabytes = QImageReader::allocationLimit();
    // The limit is in megabytes, so 256 becomes 268435456 bytes; a limit of 0 or less stands for
    // none.
    return megabytes > 0 ? static_cast<std::uint64_t>(megabytes) << 20 : std::numeric_limits<std::uint64_t>::max() / 2;
}

std::optional<MapDrawing> ReadMapDrawing(const QByteArray& drawing, QSize area, const QString& folder, QImage kept) {
    const std::optional<DrawingText> prepared = PrepareDrawingText(drawing, DrawingPictures(folder, MaxPictureBytes()));
    if (!prepared) return std::nullopt;
    QByteArray named = prepared->text.toUtf8();
    QSvgRenderer renderer(named);
    if (!renderer.isValid()) throw MapDrawingError(NORVANTA_TEXT("qt", "il disegno SVG non si può disegnare"));

    const QRectF viewBox = renderer.viewBoxF();
    QSize size = renderer.defaultSize();
    // Without a width and height, the view box's size is used.
    if (size.isEmpty()) size = viewBox.size().toSize();
    if (size.isEmpty() || viewBox.isEmpty())
        throw MapDrawingError(
            NORVANTA_TEXT("qt", "il disegno SVG non ha dimensioni; dagli una larghezza e un'altezza"));
    // A 400×300 drawing in a 1000×1000 area becomes 1000×750.
    size.scale(area, Qt::KeepAspectRatio);

    MapDrawing map;
    // Each deferred task builds its own renderer from the bytes, so that it needs nothing of this
    // call once it returns.
    if (!kept.isNull() && kept.size() == size) {
        map.image = std::move(kept);
        map.rendered = std::async(std::launch::deferred, [named, size] {
                           QSvgRenderer renderer(named);
                           return Render(renderer, size);
                       }).share();
    } else {
        map.image = Render(renderer, size);
    }

    QStringList ids;
    for (const NamedElement& element : prepared->elements) {
        std::vector<std::string> names = ShapeNames(element);
        // Skipping an element here keeps shapeNames and ids in step, so the areas come out in the
        // order of the names.
        if (names.empty() || !renderer.elementExists(element.id)) continue;
        map.shapeNames.push_back(std::move(names));
        ids.push_back(element.id);
    }
    // The renderer stretches the view box over the whole picture.
    QTransform toPicture;
    // The translation applies to a point first: with a view box at x 100 and a scale of 2, x 300
    // lies at 400 in the picture.
    toPicture.scale(size.width() / viewBox.width(), size.height() / viewBox.height());
    toPicture.translate(-viewBox.x(), -viewBox.y());
    map.areas = std::async(std::launch::deferred, [named = std::move(named), ids = std::move(ids), toPicture] {
                    QSvgRenderer renderer(named);
                    std::vector<QPainterPath> areas;
                    for (const QString& id : ids) areas.push_back(toPicture.map(AreaOf(renderer, id)));
                    return areas;
                }).share();
    return map;
}

}  // namespace norvanta::qt
