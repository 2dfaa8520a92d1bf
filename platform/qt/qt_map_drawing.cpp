#include "platform/qt/qt_map_drawing.h"

#include "platform/qt/qt_text.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <memory>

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

// A stretch of the drawing's text, [begin, end).
struct Span {
    qsizetype begin = 0;
    qsizetype end = 0;
};

// Where the drawing's text can be cut so that it is drawn in two passes onto the same picture, everything but its
// text first, then its text, with the pixels one pass gives: then the first pass needs no font, and can be drawn
// while fontconfig still reads its configuration. It can be when Qt's renderer would paint the elements in that
// order anyway: every drawn <text> comes after every other drawn element; nothing draws an element kept elsewhere
// (use, switch), styles by the document's structure (style sheets) or animates; no group around a text is composited
// as a whole (opacity, filter, mask, clip-path); and the root gives the view box, so that neither part's own bounds
// stand in for it. An element Qt would not draw where it stands (an unknown one, whose children Qt draws as its
// parent's) makes it one pass as well.
//
// Drawn in one pass once the fonts were read, the demo map's picture (its 24 shapes 8.0 million instructions, its 21
// labels 19.7) came after the window was built, and the first frame waited for it. In two, only the labels are
// drawn after the fonts, and the map no longer holds up the frame: with 9,000 places, offscreen on a busy machine,
// the window waited 0.1 ms for its pictures instead of 1.1 and was painted 1.2 ms sooner (59.7 ms instead of 60.9,
// the least busy 45 of 150 launches in turn); it then waits on its own thread's work alone, which the lists' own
// completer (qt_combo_box.cpp) shortens: 58.2 ms.
class PassPlan {
public:
    // An element named name begins at tagStart in the text.
    void Begin(QStringView name, const QXmlStreamAttributes& attributes, qsizetype tagStart) {
        const Role role = RoleOf(name);
        const Context context = mOpen.empty() ? Context::Root : mOpen.back().context;
        Context inside = Context::Refused;
        switch (context) {
        case Context::Root:
            if (role == Role::Root && attributes.hasAttribute(QLatin1String("viewBox"))) inside = Context::Drawn;
            break;
        case Context::Drawn:
            inside = DrawnChild(role);
            if (inside == Context::Shape && mSawLabel) inside = Context::Refused;
            if (inside == Context::Label) {
                mSawLabel = true;
                for (const Open& open : mOpen)
                    if (open.composited) inside = Context::Refused;
            }
            break;
        case Context::Definitions:
            if (role != Role::Refused) inside = Context::Definitions;
            break;
        case Context::Shape:
            if (role == Role::Description) inside = Context::Description;
            break;
        case Context::Label:
            if (role == Role::Description) inside = Context::Description;
            if (role == Role::TextPart) inside = Context::Label;
            break;
        case Context::Description:
            if (role == Role::Description || role == Role::Unknown) inside = Context::Description;
            break;
        case Context::Resource:
            if (role == Role::Description) inside = Context::Description;
            if (role == Role::Stop) inside = Context::Resource;
            break;
        case Context::Refused: break;
        }
        if (inside == Context::Refused) mCut = false;
        mOpen.push_back({inside, tagStart, inside == Context::Drawn && Composites(attributes)});
    }

    // The element open last ends at end in the text.
    void End(qsizetype end) {
        const Open ended = mOpen.back();
        mOpen.pop_back();
        const bool outermost = mOpen.empty() || mOpen.back().context != ended.context;
        if (!outermost) return;
        if (ended.context == Context::Shape) mShapes.push_back({ended.tagStart, end});
        if (ended.context == Context::Label) mLabels.push_back({ended.tagStart, end});
    }

    // Something in the text the plan cannot follow: a document type (entities), a processing instruction (an
    // external style sheet), an element whose start tag was not found.
    void Refuse() { mCut = false; }

    bool CanCut() const { return mCut; }
    // Where the drawn elements but the text lie, and where the text does, each in the order of the text.
    const std::vector<Span>& Shapes() const { return mShapes; }
    const std::vector<Span>& Labels() const { return mLabels; }

private:
    enum class Role {
        Root,
        Container,
        Shape,
        Label,
        TextPart,
        Definitions,
        Description,
        Resource,
        Stop,
        Refused,
        Unknown
    };
    // What an element stands in: the root's drawn level (its children, a group's), a shape, a text, a definition
    // (drawn only by reference), a description or a gradient.
    enum class Context { Root, Drawn, Shape, Label, Definitions, Description, Resource, Refused };
    struct Open {
        Context context;
        qsizetype tagStart;
        bool composited;  // a group drawn as a whole onto what is under it
    };

    static Role RoleOf(QStringView name) {
        struct Named {
            const char* name;
            Role role;
        };
        // Drawn, holding what is drawn, drawn only by reference, drawing nothing, or refused (see PassPlan).
        static constexpr std::array<Named, 34> kRoles{{
            {"svg", Role::Root},
            {"g", Role::Container},
            {"a", Role::Container},
            {"path", Role::Shape},
            {"rect", Role::Shape},
            {"circle", Role::Shape},
            {"ellipse", Role::Shape},
            {"line", Role::Shape},
            {"polyline", Role::Shape},
            {"polygon", Role::Shape},
            {"image", Role::Shape},
            {"text", Role::Label},
            {"tspan", Role::TextPart},
            {"tbreak", Role::TextPart},
            {"defs", Role::Definitions},
            {"title", Role::Description},
            {"desc", Role::Description},
            {"metadata", Role::Description},
            {"linearGradient", Role::Resource},
            {"radialGradient", Role::Resource},
            {"solidColor", Role::Resource},
            {"stop", Role::Stop},
            {"use", Role::Refused},
            {"switch", Role::Refused},
            {"style", Role::Refused},
            {"textArea", Role::Refused},
            {"textPath", Role::Refused},
            {"tref", Role::Refused},
            {"foreignObject", Role::Refused},
            {"animate", Role::Refused},
            {"animateColor", Role::Refused},
            {"animateMotion", Role::Refused},
            {"animateTransform", Role::Refused},
            {"set", Role::Refused},
        }};
        for (const Named& named : kRoles)
            if (name == QLatin1String(named.name)) return named.role;
        return Role::Unknown;
    }

    static Context DrawnChild(Role role) {
        switch (role) {
        case Role::Container: return Context::Drawn;
        case Role::Shape: return Context::Shape;
        case Role::Label: return Context::Label;
        case Role::Definitions: return Context::Definitions;
        case Role::Description: return Context::Description;
        case Role::Resource: return Context::Resource;
        default: return Context::Refused;
        }
    }

    static bool Composites(const QXmlStreamAttributes& attributes) {
        for (const char* name : {"opacity", "filter", "mask", "clip-path"})
            if (attributes.hasAttribute(QLatin1String(name))) return true;
        const QStringView style = attributes.value(QLatin1String("style"));
        for (const char* property : {"opacity", "filter", "mask", "clip"})
            if (style.contains(QLatin1String(property), Qt::CaseInsensitive)) return true;
        return false;
    }

    std::vector<Open> mOpen;
    std::vector<Span> mShapes;
    std::vector<Span> mLabels;
    bool mSawLabel = false;
    bool mCut = true;
};

// An id put into the drawing's text at a place.
struct Insertion {
    qsizetype at;
    QString text;
};

// What reading a drawing's text finds.
struct DrawingText {
    QString text;  // as the drawing gives it
    std::vector<NamedElement> elements;
    std::vector<Insertion> ids;    // the ids given here, in the order of the text
    std::optional<PassPlan> cuts;  // where to cut it to draw it in two passes; nothing when it cannot be
};

// text with each insertion put in, less every span of left out (both in the order of the text, the spans apart).
QByteArray Edited(const QString& text, const std::vector<Insertion>& insertions,
                  const std::vector<Span>& leftOut = {}) {
    QString edited;
    edited.reserve(text.size());
    qsizetype from = 0;
    auto insertion = insertions.begin();
    const auto copyTo = [&](qsizetype to) {
        for (; insertion != insertions.end() && insertion->at <= to; ++insertion) {
            if (insertion->at < from) continue;  // in a span left out
            edited += QStringView(text).sliced(from, insertion->at - from);
            edited += insertion->text;
            from = insertion->at;
        }
        edited += QStringView(text).sliced(from, to - from);
    };
    for (const Span& span : leftOut) {
        copyTo(span.begin);
        from = span.end;
    }
    copyTo(text.size());
    return edited.toUtf8();
}

// Finds every drawn element but the root, its names and whether it draws anything, and gives each named one that
// draws and has no id one of its own, so that the renderer can draw it alone: "norvanta-shape-N", which a drawing
// program would not choose. Nothing when text is no SVG: its first element is not <svg>.
std::optional<DrawingText> ReadDrawingText(QString text) {
    DrawingText read{std::move(text), {}, {}, PassPlan()};
    const QString& source = read.text;
    std::vector<NamedElement>& elements = read.elements;
    PassPlan& plan = *read.cuts;
    std::vector<std::optional<std::size_t>> open;  // for each element open now, its entry in elements if drawn
    bool sawRoot = false;
    QXmlStreamReader reader(source);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            open.pop_back();
            plan.End(reader.characterOffset());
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
            // The start tag ends where the reader is; no '<' stands inside it, and its name follows the '<'.
            const qsizetype tagStart = source.lastIndexOf(QLatin1Char('<'), reader.characterOffset() - 1);
            const bool tagFound =
                tagStart >= 0 && QStringView(source).sliced(tagStart + 1).startsWith(reader.qualifiedName());
            if (!tagFound) plan.Refuse();
            plan.Begin(reader.name(), reader.attributes(), tagStart);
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
            if (tagFound) element.nameEnd = tagStart + 1 + reader.qualifiedName().size();
            open.push_back(elements.size());
            elements.push_back(std::move(element));
        } else if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference ||
                   token == QXmlStreamReader::ProcessingInstruction) {
            plan.Refuse();
        }
    }
    if (!sawRoot) return std::nullopt;
    if (reader.hasError() || !plan.CanCut()) read.cuts.reset();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        NamedElement& element = elements[i];
        element.id = element.ownId;
        if (!element.ownId.isEmpty() || (element.dataName.isEmpty() && element.title.isEmpty()) ||
            element.nameEnd < 0 || !element.draws)
            continue;
        element.id = QStringLiteral("norvanta-shape-%1").arg(i);
        read.ids.push_back({element.nameEnd, QStringLiteral(" id=\"%1\"").arg(element.id)});
    }
    return read;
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

// A drawing rendered, and the renderers that drew it.
struct Picture {
    QImage image;
    QRectF viewBox;  // the drawing's, stretched over the whole image
    std::vector<std::unique_ptr<QSvgRenderer>> renderers;

    // Whether one of the renderers draws the element with this id.
    bool Draws(const QString& id) const {
        return std::any_of(renderers.begin(), renderers.end(), [&id](const std::unique_ptr<QSvgRenderer>& renderer) {
            return renderer->elementExists(id);
        });
    }
};

// Renders each of renderers, one after the other, onto one picture that fits area keeping the first's proportions;
// the first fontless before fontsRead is ready (when it is valid), the others after. Nothing when one is no SVG Qt
// can render, when the first has no size, or when the others' view box or size is not the first's: with no view box
// given, each part of a drawing cut in two takes its own bounds for one, and they are the whole's only when equal.
std::optional<Picture> Draw(std::vector<std::unique_ptr<QSvgRenderer>> renderers, std::size_t fontless, QSize area,
                            const std::shared_future<void>& fontsRead) {
    const auto waitForFonts = [&fontsRead] {
        if (fontsRead.valid()) fontsRead.wait();
    };
    for (const std::unique_ptr<QSvgRenderer>& renderer : renderers)
        if (!renderer->isValid()) return std::nullopt;
    if (fontless == 0) waitForFonts();  // a text's bounds may stand in for the view box
    const QSvgRenderer& first = *renderers.front();
    const QRectF viewBox = first.viewBoxF();
    QSize size = first.defaultSize();
    if (size.isEmpty()) size = viewBox.size().toSize();
    if (size.isEmpty() || viewBox.isEmpty()) return std::nullopt;
    size.scale(area, Qt::KeepAspectRatio);

    Picture picture{QImage(size, QImage::Format_ARGB32_Premultiplied), viewBox, {}};
    picture.image.fill(Qt::transparent);
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        if (i == fontless) waitForFonts();
        QSvgRenderer& renderer = *renderers[i];
        if (renderer.viewBoxF() != viewBox || renderer.defaultSize() != first.defaultSize()) return std::nullopt;
        QPainter painter(&picture.image);
        renderer.render(&painter);
    }
    picture.renderers = std::move(renderers);
    return picture;
}

}  // namespace

std::optional<MapDrawing> ReadMapDrawing(const QByteArray& drawing, QSize area,
                                         const std::shared_future<void>& fontsRead) {
    const std::optional<DrawingText> read = ReadDrawingText(QString::fromUtf8(drawing));
    if (!read) return std::nullopt;
    QByteArray named = Edited(read->text, read->ids);
    std::optional<Picture> picture;
    if (read->cuts) {
        std::vector<std::unique_ptr<QSvgRenderer>> parts;
        parts.push_back(std::make_unique<QSvgRenderer>(Edited(read->text, read->ids, read->cuts->Labels())));
        if (!read->cuts->Labels().empty())
            parts.push_back(std::make_unique<QSvgRenderer>(Edited(read->text, read->ids, read->cuts->Shapes())));
        picture = Draw(std::move(parts), 1, area, fontsRead);
    }
    if (!picture) {
        std::vector<std::unique_ptr<QSvgRenderer>> whole;
        whole.push_back(std::make_unique<QSvgRenderer>(named));
        picture = Draw(std::move(whole), 0, area, fontsRead);
    }
    if (!picture) return std::nullopt;

    MapDrawing map{std::move(picture->image), {}, {}};
    QStringList ids;
    for (const NamedElement& element : read->elements) {
        std::vector<std::string> names = NamesOf(element);
        if (names.empty() || !element.draws || element.id.isEmpty() || !picture->Draws(element.id)) continue;
        map.shapeNames.push_back(std::move(names));
        ids.push_back(element.id);
    }
    // The renderer stretches the view box over the whole picture.
    const QRectF& viewBox = picture->viewBox;
    QTransform toPicture;
    toPicture.scale(map.image.width() / viewBox.width(), map.image.height() / viewBox.height());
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
