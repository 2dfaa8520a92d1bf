// Painting a boundary file's map as the window shows it (platform/geo/shown_map.h): the land of every feature in
// view, its outline, and the marked place's features tinted and outlined in the palette's highlight colour, as a
// drawing's mark is. Each outline is drawn from the vertices whose detail spans half a pixel or more at the view's
// scale (boundary_map.h): what a person can see, whatever the zoom.
#pragma once

#include "platform/geo/shown_map.h"

class QPainter;
class QPalette;

namespace norvanta::qt {

// Paints map over the painter's whole area of the view's size, from its top left corner.
void PaintBoundaryMap(QPainter& painter, const geo::ShownMap& map, const QPalette& palette);

}  // namespace norvanta::qt
