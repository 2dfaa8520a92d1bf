#include "platform/qt/qt_map.h"

#include "platform/qt/qt_background.h"
#include "platform/qt/qt_drawn_map_painting.h"
#include "platform/qt/qt_text.h"
#include "ui/map_texts.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPathStroker>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>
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

QtMap::~QtMap() { StopPreparing(); }

void QtMap::ShowPicture(const QImage& picture, std::shared_future<std::optional<QImage>> redrawn) {
    StopPreparing();
    SetPicture(picture);
    mRedrawn = std::move(redrawn);
}

void QtMap::SetPicture(const QImage& picture) {
    QPixmap pixmap = QPixmap::fromImage(picture);
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    setPixmap(pixmap);
}

// What was being worked out on another thread is waited for, and worked out again after the next frame. Work no
// thread has started is taken back instead: Qt's pool keeps a task whose thread it cannot create (under a bound on
// memory) without ever running it, and waiting for that would never end.
void QtMap::StopPreparing() {
    if (mPreparing.valid() && mPreparingClaimed->exchange(true)) mPreparing.wait();
    mPreparing = {};
    mPreparingClaimed = {};
    mPrepareAsked = false;
}

// The outlines are stroked ahead, so that a mark only fills them: 0.35 ms against 0.87 ms stroking a zone of the demo
// map as it is painted, 0.10 against 0.19 ms a region (a fast paint of 60, release build). The areas and their
// outlines are worked out once the map has been painted (see PrepareAfterThisFrame); until they are, a pick or the
// pointer goes on without them.
void QtMap::UseShapes(std::vector<std::vector<std::string>> names, MapAreas areas) {
    StopPreparing();
    mNames = std::move(names);
    mAreas = std::move(areas);
    mOutlines = {};
    if (mAreas.valid()) {
        QPen pen(Qt::black, kOutlineWidth * pixmap().devicePixelRatio());
        pen.setJoinStyle(Qt::RoundJoin);
        mOutlines = std::async(std::launch::deferred, [areas = mAreas, pen] {
                        const QPainterPathStroker stroker(pen);
                        std::vector<QPainterPath> outlines;
                        for (const QPainterPath& area : areas.get()) outlines.push_back(stroker.createStroke(area));
                        return outlines;
                    }).share();
    }
    mPlaces.assign(mNames.size(), std::nullopt);
    mMark = {};
    update();
}

void QtMap::UseBoundaryMap(std::shared_ptr<const geo::BoundaryMap> boundaries) {
    StopPreparing();
    setPixmap(QPixmap());
    mNames.clear();
    mAreas = {};
    mOutlines = {};
    mPlaces.clear();
    mMark = {};
    mDrawnMap.emplace(std::move(boundaries), width(), height());
    PaintAhead();
    update();
}

// Painted while the window's thread waits for the places, the 1:50m world's 241 countries leave the first frame 8.3 M
// instructions of that thread instead of 28.7 M (callgrind).
void QtMap::PaintAhead() {
    const qreal ratio = devicePixelRatioF();
    mPaintedAhead = QImage(static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio)),
                           QImage::Format_ARGB32_Premultiplied);
    mPaintedAhead.setDevicePixelRatio(ratio);
    mPaintedAheadPalette = palette().cacheKey();
    QPainter painter(&mPaintedAhead);
    PaintDrawnMap(painter, *mDrawnMap, palette());
}

ui::MapCoordinates QtMap::ShowPlaces(std::shared_ptr<const data::Places> places, const QString& description) {
    if (mDrawnMap) return mDrawnMap->ShowPlaces(std::move(places));
    if (!pixmap().isNull()) return ui::MapCoordinates::None;
    setText(QString());
    mDrawnMap.emplace(std::make_shared<const geo::PlaceDots>(places), width(), height());
    Describe(description);
    update();
    return mDrawnMap->ShowPlaces(std::move(places));
}

ui::MapShapeNames QtMap::ShapeNames() const {
    if (mDrawnMap) return mDrawnMap->ShapeNames();
    return {mNames, {}};
}

void QtMap::NameShapes(const std::vector<std::optional<ui::MapPlace>>& places) {
    if (mDrawnMap) return mDrawnMap->NameShapes(places);
    if (places.size() != mNames.size()) throw std::invalid_argument("a place for each of the map's shapes");
    mPlaces = places;
}

void QtMap::Describe(const QString& description) {
    mDescription = description;
    if (!Marked()) setAccessibleDescription(description);
}

// On a drawing only where the mark was and where it goes is painted again: a region's mark is a small part of the
// map.
void QtMap::Mark(const ui::MapMark& mark) {
    if (mDrawnMap) {
        mDrawnMap->Mark(mark);
        mPaintedAhead = QImage();
        mMark = mark;
        setAccessibleDescription(Marked() ? ToQt(ui::MarkedMapDescription(mMark)) : mDescription);
        return update();
    }
    if (mark.shape == mMark.shape) return;
    const QRect was = MarkBounds();
    mMark = {mark.shape, std::nullopt, std::nullopt};
    setAccessibleDescription(Marked() ? ToQt(ui::MarkedMapDescription(mMark)) : mDescription);
    update(was | MarkBounds());
}

QRect QtMap::MarkBounds() const {
    const std::vector<QPainterPath>* areas = Areas();
    if (!mMark.shape || !areas) return {};
    QRectF bounds;
    for (std::size_t i = 0; i < mPlaces.size(); ++i)
        if (mPlaces[i] == mMark.shape) bounds |= areas->at(i).boundingRect();
    // The outline lies half outside the area; a pixel more for its antialiasing.
    const int margin = kOutlineWidth / 2 + 2;
    return PictureToLabel().mapRect(bounds).toAlignedRect().adjusted(-margin, -margin, margin, margin);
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

std::optional<geo::MapTarget> QtMap::TargetAt(QPointF point) const {
    if (mDrawnMap) return mDrawnMap->TargetAt(point.x(), point.y());
    if (const ui::MapPlace* place = DrawingPlaceAt(point)) return *place;
    return std::nullopt;
}

const ui::MapPlace* QtMap::DrawingPlaceAt(QPointF point) const {
    const std::vector<QPainterPath>* areas = Areas();
    if (!areas) return nullptr;
    const QPointF inPicture = PictureToLabel().inverted().map(point);
    const ui::MapPlace* found = nullptr;
    double foundArea = 0;
    for (std::size_t i = 0; i < mPlaces.size(); ++i) {
        const std::optional<ui::MapPlace>& place = mPlaces[i];
        if (!place || !areas->at(i).contains(inPicture)) continue;
        const double area = SizeOf(areas->at(i));
        if (found == nullptr || ui::ClickPrefers(place->level, area, found->level, foundArea)) {
            found = &*place;
            foundArea = area;
        }
    }
    return found;
}

// The tint is filled without antialiasing, a fraction of the cost (0.05 against 0.23 ms for a zone of the demo map,
// 0.01 against 0.07 for a region; a fast paint of 60, release build): its edge lies under the antialiased outline.
void QtMap::paintEvent(QPaintEvent* event) {
    if (mDrawnMap) {
        QPainter painter(this);
        const QImage ahead = std::exchange(mPaintedAhead, QImage());
        if (!ahead.isNull() && ahead.devicePixelRatio() == devicePixelRatioF() &&
            mPaintedAheadPalette == palette().cacheKey())
            return painter.drawImage(QPointF(0, 0), ahead);
        return PaintDrawnMap(painter, *mDrawnMap, palette());
    }
    QLabel::paintEvent(event);
    PrepareAfterThisFrame();
    const std::vector<QPainterPath>* areas = Areas();
    const std::vector<QPainterPath>* outlines = IfReady(mOutlines);
    if (!mMark.shape || !areas || !outlines) return;
    QPainter painter(this);
    painter.setTransform(PictureToLabel());
    const QColor outline = palette().color(QPalette::Highlight);
    QColor tint = outline;
    tint.setAlpha(kTintAlpha);
    for (std::size_t i = 0; i < mPlaces.size(); ++i) {
        if (mPlaces[i] != mMark.shape) continue;
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillPath(areas->at(i), tint);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(outlines->at(i), outline);
    }
}

// Nothing needs the shapes' areas for the window's first frame, and working them out then would compete with it for
// the processor: they are worked out at the event loop's next turn, on a thread of Qt's pool, then a mark made
// meanwhile is painted, and then the picture is checked. A redrawn picture is shown from the main thread; this object
// outlives the work once a thread has started it, and work taken back before touches nothing (StopPreparing).
void QtMap::PrepareAfterThisFrame() {
    if ((!mOutlines.valid() && !mRedrawn.valid()) || mPrepareAsked) return;
    mPrepareAsked = true;
    QTimer::singleShot(0, this, [this] {
        mPreparingClaimed = std::make_shared<std::atomic<bool>>(false);
        mPreparing = StartInBackground([this, claimed = mPreparingClaimed, outlines = mOutlines, redrawn = mRedrawn] {
            if (claimed->exchange(true)) return;  // taken back: this map may be gone
            if (outlines.valid()) {
                outlines.wait();
                QMetaObject::invokeMethod(
                    this, [this] { update(MarkBounds()); }, Qt::QueuedConnection);
            }
            if (!redrawn.valid() || !redrawn.get()) return;
            QMetaObject::invokeMethod(
                this, [this, picture = *redrawn.get()] { SetPicture(picture); }, Qt::QueuedConnection);
        });
    });
}

void QtMap::mouseMoveEvent(QMouseEvent* event) {
    if (mDragFrom && (event->buttons() & Qt::LeftButton)) {
        const QPointF moved = event->position() - *mDragFrom;
        mDragged = mDragged || moved.manhattanLength() >= QApplication::startDragDistance();
        if (mDragged) {
            mDrawnMap->View().PanBy(moved.x(), moved.y());
            mPaintedAhead = QImage();
            mDragFrom = event->position();
            mPressed.reset();
            setCursor(Qt::ClosedHandCursor);
            update();
            return;
        }
    }
    const std::optional<geo::MapTarget> target = TargetAt(event->position());
    if (target) {
        setToolTip(ToQt(mDrawnMap ? mDrawnMap->Caption(*target) : ui::ShapeCaption(std::get<ui::MapPlace>(*target))));
        setCursor(Qt::PointingHandCursor);
    } else {
        setToolTip(QString());
        unsetCursor();
    }
    QLabel::mouseMoveEvent(event);
}

// A press on a place is taken here, so that its release comes here too.
void QtMap::mousePressEvent(QMouseEvent* event) {
    mPressed.reset();
    mDragged = false;
    mDragFrom.reset();
    if (mDrawnMap && event->button() == Qt::LeftButton) {
        mDragFrom = event->position();
        event->accept();
    }
    std::optional<geo::MapTarget> target =
        event->button() == Qt::LeftButton ? TargetAt(event->position()) : std::nullopt;
    if (!target) return mDragFrom ? void() : QLabel::mousePressEvent(event);
    mPressed = std::move(target);
    event->accept();
}

void QtMap::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && mDragFrom) {
        mDragFrom.reset();
        if (std::exchange(mDragged, false)) {
            unsetCursor();
            return event->accept();
        }
    }
    if (event->button() != Qt::LeftButton || !mPressed) return QLabel::mouseReleaseEvent(event);
    event->accept();
    const std::optional<geo::MapTarget> pressed = std::exchange(mPressed, std::nullopt);
    if (TargetAt(event->position()) != pressed) return;
    if (const auto* place = std::get_if<ui::MapPlace>(&*pressed)) return emit Clicked(*place);
    emit DotClicked(std::get<int>(*pressed));
}

void QtMap::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!mDrawnMap || event->button() != Qt::LeftButton) return QLabel::mouseDoubleClickEvent(event);
    mDrawnMap->View().ShowWhole();
    event->accept();
    update();
}

// A notch of the wheel (120 eighths of a degree) zooms by a quarter, at the pointer.
void QtMap::wheelEvent(QWheelEvent* event) {
    if (!mDrawnMap) return QLabel::wheelEvent(event);
    const double notches = event->angleDelta().y() / 120.0;
    mDrawnMap->View().ZoomAt(event->position().x(), event->position().y(), std::pow(1.25, notches));
    mPaintedAhead = QImage();
    event->accept();
    update();
}

}  // namespace norvanta::qt
