#include "platform/qt/qt_map_drawing.h"

#include "platform/qt/qt_text.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <array>

namespace norvanta::qt {

namespace {

// The elements that draw something, or hold what does; what else can be named (a gradient, a clip path, a title)
// has no shape of its own.
constexpr std::array<const char*, 13> kDrawnElements{"g",    "a",        "switch",  "path", "rect", "circle", "ellipse",
                                                     "line", "polyline", "polygon", "use",  "text", "image"};

bool IsDrawn(QStringView element) {
    for (const char* drawn : kDrawnElements)
        if (element == QLatin1String(drawn)) return true;
    return false;
}

// A group, a link or a switch draws only what it holds.
bool IsContainer(QStringView element) {
    return element == QLatin1String("g") || element == QLatin1String("a") || element == QLatin1String("switch");
}

// A named element as the drawing's text has it.
struct NamedElement {
    QString id;        // the id to render it by: its own, or one given to it here
    QString dataName;  // empty when none
    QString title;
    QString ownId;           // as the drawing gives it
    qsizetype nameEnd = -1;  // where its start tag's name ends in the text: where an id can be put in
    bool draws = false;      // false for a container that holds nothing drawn
};

// Finds every drawn element but the root, its names and whether it draws anything, and gives each named one that
// draws and has no id one of its own, put into text, so that the renderer can draw it alone: "norvanta-shape-N",
// which a drawing program would not choose. Nothing when text is no SVG: its first element is not <svg>.
std::optional<std::vector<NamedElement>> NameElements(QString& text) {
    std::vector<NamedElement> elements;
    std::vector<std::optional<std::size_t>> open;  // for each element open now, its entry in elements if drawn
    bool sawRoot = false;
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            open.pop_back();
        } else if (token == QXmlStreamReader::StartElement) {
            if (reader.name() == QLatin1String("title") && !open.empty() && open.back()) {
                QString& title = elements[*open.back()].title;
                const QString read = reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                if (title.isEmpty()) title = read;
                continue;  // its end is read
            }
            if (open.empty()) {
                if (sawRoot || reader.name() != QLatin1String("svg")) return std::nullopt;
                sawRoot = true;
            }
            if (open.empty() || !IsDrawn(reader.name())) {
                open.push_back(std::nullopt);
                continue;
            }
            NamedElement element;
            element.draws = !IsContainer(reader.name());
            if (element.draws) {
                for (const std::optional<std::size_t>& container : open)
                    if (container) elements[*container].draws = true;
            }
            element.ownId = reader.attributes().value(QLatin1String("id")).toString();
            element.dataName = reader.attributes().value(QLatin1String("data-name")).toString().trimmed();
            // The start tag ends where the reader is; no '<' stands inside it, and its name follows the '<'.
            const qsizetype tagStart = text.lastIndexOf(QLatin1Char('<'), reader.characterOffset() - 1);
            if (tagStart >= 0 && QStringView(text).sliced(tagStart + 1).startsWith(reader.qualifiedName()))
                element.nameEnd = tagStart + 1 + reader.qualifiedName().size();
            open.push_back(elements.size());
            elements.push_back(std::move(element));
        }
    }
    if (!sawRoot) return std::nullopt;
    // From the last to the first, so that each insertion leaves the places before it as they were.
    for (std::size_t i = elements.size(); i-- > 0;) {
        NamedElement& element = elements[i];
        element.id = element.ownId;
        if (!element.ownId.isEmpty() || (element.dataName.isEmpty() && element.title.isEmpty()) ||
            element.nameEnd < 0 || !element.draws)
            continue;
        element.id = QStringLiteral("norvanta-shape-%1").arg(i);
        text.insert(element.nameEnd, QStringLiteral(" id=\"%1\"").arg(element.id));
    }
    return elements;
}

std::vector<std::string> NamesOf(const NamedElement& element) {
    QString idName = element.ownId;
    idName.replace(QLatin1Char('_'), QLatin1Char(' '));
    std::vector<std::string> names;
    for (const QString& name : {element.dataName, element.title, idName.trimmed()})
        if (!name.isEmpty()) names.push_back(FromQt(name));
    return names;
}

// A paint engine that draws nothing and keeps the outline of everything painted, in the device's coordinates.
class OutlineRecorder final : public QPaintEngine {
public:
    OutlineRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyTransform) mTransform = state.transform();
    }
    void drawPath(const QPainterPath& path) override { mParts.push_back(mTransform.map(path)); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        QPainterPath path;
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        if (mode != PolylineMode) path.closeSubpath();
        drawPath(path);
    }
    void drawPixmap(const QRectF& target, const QPixmap&, const QRectF&) override {
        QPainterPath path;
        path.addRect(target);
        drawPath(path);
    }

    // What was painted since the last call, as one area.
    QPainterPath Take() {
        QPainterPath area;
        for (const QPainterPath& part : mParts) area = area.isEmpty() ? part : area.united(part);
        mParts.clear();
        return area;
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
        case PdmHeight: return 1 << 16;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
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
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

}  // namespace

std::optional<MapDrawing> ReadMapDrawing(const QByteArray& drawing, QSize area, QImage kept) {
    QString text = QString::fromUtf8(drawing);
    const std::optional<std::vector<NamedElement>> elements = NameElements(text);
    if (!elements) return std::nullopt;
    QByteArray named = text.toUtf8();
    QSvgRenderer renderer(named);
    if (!renderer.isValid()) return std::nullopt;

    const QRectF viewBox = renderer.viewBoxF();
    QSize size = renderer.defaultSize();
    if (size.isEmpty()) size = viewBox.size().toSize();
    if (size.isEmpty() || viewBox.isEmpty()) return std::nullopt;
    size.scale(area, Qt::KeepAspectRatio);

    MapDrawing map;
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
    for (const NamedElement& element : *elements) {
        std::vector<std::string> names = NamesOf(element);
        if (names.empty() || !element.draws || element.id.isEmpty() || !renderer.elementExists(element.id)) continue;
        map.shapeNames.push_back(std::move(names));
        ids.push_back(element.id);
    }
    // The renderer stretches the view box over the whole picture.
    QTransform toPicture;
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
