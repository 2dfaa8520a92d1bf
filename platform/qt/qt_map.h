// The window's map on Qt: a QLabel that shows the map's picture, centred, or a note in place of one. When the map is
// a drawing it knows the drawing's shapes (qt_map_drawing.h) and the place each stands for, marks the shapes of one
// place, and answers the pointer: over a shape that stands for a place the pointer is a pointing hand and the
// tooltip names the place ("Umbria (regione)"); a click there raises Clicked with the place a click prefers
// (ui::ClickPrefers). A press and its release must fall on the same place.
//
// The mark is the place's shapes tinted in the palette's highlight colour and outlined in it, three pixels wide, over
// the picture; it is painted in the frame that follows Mark. The accessible description says what is marked.
//
// What the shapes cover is worked out on another thread once the map has been painted, and the main thread never
// waits for it: until it is ready, the pointer and a click find no shape and a mark is painted in the frame after it
// is ready.
//
// A boundary file's map (UseBoundaryMap), and, where there is no map to show, the places' dots (ShowPlaces), are
// drawn rather than shown as a picture (platform/geo/shown_map.h): either shows the mark large and pins the marked
// city; the mouse wheel zooms it at the pointer, a drag pans it, and a double click shows it whole again. Over a dot
// or the pin the tooltip names its place, and a click there raises DotClicked with its row.
#pragma once

#include "platform/geo/shown_map.h"
#include "platform/qt/qt_map_drawing.h"
#include "ui/toolkit.h"

#include <QImage>
#include <QLabel>
#include <QTransform>

#include <atomic>
#include <chrono>
#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <vector>

namespace norvanta::qt {

class QtMap final : public QLabel {
    Q_OBJECT

public:
    explicit QtMap(QWidget* parent);
    // Waits for the shapes' areas and outlines, and the redrawn picture, being worked out on another thread, which
    // need Qt's fonts as long as they are.
    ~QtMap() override;

    // Whether what the shapes cover is known, so that the pointer finds them and a mark is painted; true for a map
    // without shapes.
    bool ShapesReady() const { return !mAreas.valid() || (Areas() != nullptr && IfReady(mOutlines) != nullptr); }

    // Shows picture, at the label's device pixels a pixel. Once the window has been painted, redrawn is waited for on
    // another thread, and the picture it gives, if any, replaces this one (qt_pictures.h).
    void ShowPicture(const QImage& picture, std::shared_future<std::optional<QImage>> redrawn = {});
    // The map's drawing's shapes, by their names and what they cover in the pixels of the picture the label shows
    // (worked out once the map has been painted); none for a picture. No shape stands for a
    // place until NameShapes says which.
    void UseShapes(std::vector<std::vector<std::string>> names, MapAreas areas);
    // The map is boundaries, drawn in the whole label, in place of a picture and its shapes.
    void UseBoundaryMap(std::shared_ptr<const geo::BoundaryMap> boundaries);
    // The places, whose city a boundary map in degrees pins; where the label shows no map, their dots become the map,
    // described by description. Returns what the map shows of where they are.
    ui::MapCoordinates ShowPlaces(std::shared_ptr<const data::Places> places, const QString& description);
    // The map drawn here, a boundary file's or the places' dots, as shown; null for a drawing, a picture or none.
    const geo::ShownMap* DrawnMap() const { return mDrawnMap ? &*mDrawnMap : nullptr; }
    ui::MapShapeNames ShapeNames() const;
    // The place of each shape, in the order of ShapeNames(); nothing for a shape that stands for none.
    void NameShapes(const std::vector<std::optional<ui::MapPlace>>& places);
    // What the map says to a screen reader while nothing is marked.
    void Describe(const QString& description);

    // Marks what mark says: a drawing's shapes of mark.shape; on a map drawn here, the whole mark.
    void Mark(const ui::MapMark& mark);
    // What the map marks (ui::MapMark::Named); nothing when it marks nothing.
    std::optional<ui::MapPlace> Marked() const { return mMark.Named(); }

    // Where a point of the picture lies in the label; a map drawn here takes the whole label, a point of its area
    // where it stands.
    QPointF FromPicture(QPointF point) const { return mDrawnMap ? point : PictureToLabel().map(point); }

signals:
    void Clicked(const ui::MapPlace& place);
    void DotClicked(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QTransform PictureToLabel() const;
    // What the marked place's shapes, outlined, cover in the label; empty when nothing is marked.
    QRect MarkBounds() const;
    // What future gives; nothing while it is being worked out, or when that failed (memory ran out: the map then
    // marks nothing).
    template <typename Value>
    static const Value* IfReady(const std::shared_future<Value>& future) {
        if (!future.valid() || future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
        try {
            return &future.get();
        } catch (const std::exception&) {
            return nullptr;
        }
    }
    // What each shape covers, in the order of the shapes' names.
    const std::vector<QPainterPath>* Areas() const { return IfReady(mAreas); }
    // What a click at point of the label picks; nothing off every shape that stands for a place and every dot, and
    // while a drawing's shapes' areas are not known.
    std::optional<geo::MapTarget> TargetAt(QPointF point) const;
    // The shape of a drawing that a click at point picks, as TargetAt.
    const ui::MapPlace* DrawingPlaceAt(QPointF point) const;
    void SetPicture(const QImage& picture);
    void StopPreparing();
    void PrepareAfterThisFrame();
    // Paints the drawn map, whole and with nothing marked, into mPaintedAhead, as its first frame shows it.
    void PaintAhead();

    std::vector<std::vector<std::string>> mNames;
    MapAreas mAreas;
    std::shared_future<std::vector<QPainterPath>> mOutlines;  // of each shape's area, three pixels of the label wide
    std::shared_future<std::optional<QImage>> mRedrawn;
    bool mPrepareAsked = false;
    std::future<void> mPreparing;  // the areas, the outlines and the redrawn picture being worked out on another thread
    // Set by whichever comes first: a thread of the pool starting that work, or StopPreparing taking it back.
    std::shared_ptr<std::atomic<bool>> mPreparingClaimed;
    std::vector<std::optional<ui::MapPlace>> mPlaces;  // of each shape
    ui::MapMark mMark;
    std::optional<geo::MapTarget> mPressed;  // where the left button went down
    std::optional<geo::ShownMap> mDrawnMap;
    // The drawn map's first frame, painted when the map was given, for the first paint to show as it is: a boundary
    // map is given before the places come, while the window's thread waits for them. Null once painted, and once
    // anything that frame shows has changed (a mark, a zoom, a drag).
    QImage mPaintedAhead;
    qint64 mPaintedAheadPalette = 0;   // the cache key of the palette it was painted in
    std::optional<QPointF> mDragFrom;  // where the left button went down on a map drawn here, while it drags
    bool mDragged = false;             // the button moved far enough since to be a drag, not a click
    QString mDescription;
};

}  // namespace norvanta::qt
