#include "platform/qt/qt_map.h"

#include "platform/qt/qt_text.h"
#include "ui/map_texts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <stdexcept>
#include <utility>

namespace norvanta::qt {

namespace {

constexpr int kOutlineWidth = 3;  // pixels of the label
constexpr int kTintAlpha = 110;   // of 255: the picture still shows through the tint

double SizeOf(const QPainterPath& path) {
    const QRectF bounds = path.boundingRect();
    return bounds.width() * bounds.height();
}

}  // namespace

QtMap::QtMap(QWidget* parent) : QLabel(parent) { setMouseTracking(true); }

QtMap::~QtMap() {
    if (mAreas.valid()) mAreas.wait();
}

void QtMap::UseShapes(std::vector<std::vector<std::string>> names, MapAreas areas) {
    mNames = std::move(names);
    mAreas = std::move(areas);
    mPlaces.assign(mNames.size(), std::nullopt);
    mMarked.reset();
    update();
}

void QtMap::NameShapes(const std::vector<std::optional<ui::MapPlace>>& places) {
    if (places.size() != mNames.size()) throw std::invalid_argument("a place for each of the map's shapes");
    mPlaces = places;
}

void QtMap::Describe(const QString& description) {
    mDescription = description;
    if (!mMarked) setAccessibleDescription(description);
}

void QtMap::Mark(const std::optional<ui::MapPlace>& place) {
    if (place == mMarked) return;
    mMarked = place;
    setAccessibleDescription(mMarked ? ToQt(ui::MarkedMapDescription(*mMarked)) : mDescription);
    update();
}

// The picture lies centred in the label, at one pixel of the label for each of its device pixels a pixel.
QTransform QtMap::PictureToLabel() const {
    const QPixmap shown = pixmap();
    if (shown.isNull()) return {};
    const QRect lies =
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, shown.deviceIndependentSize().toSize(), contentsRect());
    QTransform transform;
    transform.translate(lies.left(), lies.top());
    transform.scale(1 / shown.devicePixelRatio(), 1 / shown.devicePixelRatio());
    return transform;
}

const ui::MapPlace* QtMap::PlaceAt(QPointF point) const {
    const QPointF inPicture = PictureToLabel().inverted().map(point);
    const ui::MapPlace* found = nullptr;
    double foundArea = 0;
    for (std::size_t i = 0; i < mPlaces.size(); ++i) {
        const std::optional<ui::MapPlace>& place = mPlaces[i];
        if (!place || !AreaOf(i).contains(inPicture)) continue;
        const double area = SizeOf(AreaOf(i));
        if (found == nullptr || ui::ClickPrefers(place->level, area, found->level, foundArea)) {
            found = &*place;
            foundArea = area;
        }
    }
    return found;
}

void QtMap::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!mMarked) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(PictureToLabel());
    QColor tint = palette().color(QPalette::Highlight);
    QPen outline(tint, kOutlineWidth * pixmap().devicePixelRatio());
    outline.setJoinStyle(Qt::RoundJoin);
    tint.setAlpha(kTintAlpha);
    for (std::size_t i = 0; i < mPlaces.size(); ++i) {
        if (mPlaces[i] != mMarked) continue;
        painter.fillPath(AreaOf(i), tint);
        painter.strokePath(AreaOf(i), outline);
    }
}

void QtMap::mouseMoveEvent(QMouseEvent* event) {
    const ui::MapPlace* place = PlaceAt(event->position());
    setToolTip(place ? ToQt(ui::ShapeCaption(*place)) : QString());
    if (place)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QLabel::mouseMoveEvent(event);
}

// A press on a place is taken here, so that its release comes here too.
void QtMap::mousePressEvent(QMouseEvent* event) {
    mPressed.reset();
    const ui::MapPlace* place = event->button() == Qt::LeftButton ? PlaceAt(event->position()) : nullptr;
    if (place == nullptr) return QLabel::mousePressEvent(event);
    mPressed = *place;
    event->accept();
}

void QtMap::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !mPressed) return QLabel::mouseReleaseEvent(event);
    event->accept();
    const std::optional<ui::MapPlace> pressed = std::exchange(mPressed, std::nullopt);
    const ui::MapPlace* place = PlaceAt(event->position());
    if (place != nullptr && *place == *pressed) emit Clicked(*place);
}

}  // namespace norvanta::qt
