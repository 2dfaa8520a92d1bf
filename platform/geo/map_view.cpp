/*
 * Keeps a scale in pixels per plane unit and a centre in the plane. ToPixel and ToPlane invert
 * each other, with y flipped between the two. Show, ZoomAt and PanBy each set the scale and centre
 * and then call Clamp. mWholeScale is fixed by the constructor and bounds every zoom.
 */
#include "platform/geo/map_view.h"

#include <algorithm>

namespace norvanta::geo {

MapView::MapView(const Box& whole, double width, double height)
    : mWhole(whole), mWidth(std::max(width, 1.0)), mHeight(std::max(height, 1.0)) {
    if (mWhole.Empty()) mWhole.Include(Point{0, 0});
    const Point centre = mWhole.Centre();
    const double half = std::max({mWhole.Width(), mWhole.Height(), 1e-9}) / 2;
    // A whole 10 wide and 0 high becomes a 10 by 10 square around its centre, so the scale below
    // never divides by zero.
    if (mWhole.Width() <= 0 || mWhole.Height() <= 0)
        mWhole = Box{centre.x - half, centre.y - half, centre.x + half, centre.y + half};
    // Uses the smaller ratio so both sides fit: a 360 by 180 whole in 800 by 600 pixels gives
    // min(2.22, 3.33) = 2.22.
    mWholeScale = std::min(mWidth / mWhole.Width(), mHeight / mWhole.Height());
    ShowWhole();
}

void MapView::ShowWhole() {
    mScale = mWholeScale;
    mCentre = mWhole.Centre();
}

void MapView::Show(const Box& shown) {
    if (shown.Empty()) return ShowWhole();
    Box box = shown;
    // For a 360-wide whole this is 22.5, so a one-point box is shown as a 22.5 square.
    const double least = std::max(mWhole.Width(), mWhole.Height()) / kLeastShownPart;
    if (std::max(box.Width(), box.Height()) < least) {
        const Point centre = box.Centre();
        box = Box{centre.x - least / 2, centre.y - least / 2, centre.x + least / 2, centre.y + least / 2};
    }
    const double width = std::max(mWidth - 2 * kMargin, 1.0);
    const double height = std::max(mHeight - 2 * kMargin, 1.0);
    // One side may be 0 wide, and fit infinitely: the other, at least `least` long, then fits.
    mScale = std::min(width / box.Width(), height / box.Height());
    mCentre = box.Centre();
    Clamp();
}

void MapView::ZoomAt(double x, double y, double factor) {
    const Point held = ToPlane(x, y);
    mScale *= factor;
    Clamp();
    // The held point goes back under the pixel.
    const Point now = ToPixel(held);
    // Clamp may have changed the factor, so the shift uses the new scale; y takes the opposite
    // sign because pixel y grows downwards.
    mCentre.x += (now.x - x) / mScale;
    mCentre.y -= (now.y - y) / mScale;
    // This can leave the held point off its pixel near the map's edge.
    Clamp();
}

void MapView::PanBy(double dx, double dy) {
    // Dragging right (dx > 0) moves the centre west, so the map follows the pointer.
    mCentre.x -= dx / mScale;
    mCentre.y += dy / mScale;
    Clamp();
}

void MapView::Clamp() {
    mScale = std::clamp(mScale, mWholeScale, mWholeScale * kMaxZoom);
    mCentre.x = std::clamp(mCentre.x, mWhole.left, mWhole.right);
    mCentre.y = std::clamp(mCentre.y, mWhole.bottom, mWhole.top);
}

Point MapView::ToPixel(Point point) const {
    return {mWidth / 2 + (point.x - mCentre.x) * mScale, mHeight / 2 - (point.y - mCentre.y) * mScale};
}

Point MapView::ToPlane(double x, double y) const {
    return {mCentre.x + (x - mWidth / 2) / mScale, mCentre.y - (y - mHeight / 2) / mScale};
}

Box MapView::Shown() const {
    Box shown;
    // Pixel (0, height) is the plane's bottom-left and (width, 0) its top-right.
    shown.Include(ToPlane(0, mHeight));
    shown.Include(ToPlane(mWidth, 0));
    return shown;
}

// Along the view's edges, a place every few pixels: Equal Earth's meridians curve, so the edges' middles may reach
// further than their corners.
Box DegreesShown(const MapView& view, const Projection& projection) {
    // This gives 65 samples per edge, or 260 inverse projections.
    constexpr int kSteps = 64;
    Box degrees;
    for (int step = 0; step <= kSteps; ++step) {
        const double x = view.Width() * step / kSteps;
        const double y = view.Height() * step / kSteps;
        for (const Point pixel : {Point{x, 0}, Point{x, view.Height()}, Point{0, y}, Point{view.Width(), y}}) {
            const LatLon place = projection.Inverse(view.ToPlane(pixel.x, pixel.y));
            degrees.Include(Point{place.longitude, place.latitude});
        }
    }
    return degrees;
}

}  // namespace norvanta::geo
