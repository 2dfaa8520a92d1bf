// Painting a map the window draws itself as it shows it (platform/geo/shown_map.h). A boundary file's: the land of
// every feature in view, its outline, and the marked place's features tinted and outlined in the palette's highlight
// colour, as a drawing's mark is; each outline is drawn from the vertices whose detail spans half a pixel or more at
// the view's scale (boundary_map.h), what a person can see, whatever the zoom. The places' dots: every place a small
// dot, the marked places' larger in the highlight colour. Over either, the pin of the marked city.
#pragma once

#include "platform/geo/shown_map.h"

class QPainter;
class QPalette;

namespace norvanta::qt {

// Paints map over the painter's whole area of the view's size, from its top left corner.
void PaintDrawnMap(QPainter& painter, const geo::ShownMap& map, const QPalette& palette);

}  // namespace norvanta::qt
