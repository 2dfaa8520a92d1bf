// The map's mark: the shape of the deepest zone, region or province that the lists show, decided anew after every
// event from the lists' texts alone, so that a pick, a click on the map, a hand edit, Find and Find next all mark
// the same way.
#include "ui/main_window.h"
#include "ui/shape_places.h"

namespace norvanta::ui {

void MainWindow::NameMapShapes() {
    const MapShapeNames shapes = mToolkit.MapShapes();
    if (shapes.shapes.empty()) return;
    const NamedShapes named = NameShapes(ShapePlaces(*mPlaces), shapes);
    for (const std::optional<MapPlace>& place : named.places)
        if (place) mShaped[data::Ordinal(place->level)].insert(place->name);
    mToolkit.NameMapShapes(named.places);
}

std::optional<MapPlace> MainWindow::PlaceToMark() const {
    for (Level level : {Level::Province, Level::Region, Level::Zone}) {
        std::string shown = mLevels[data::Ordinal(level)].list->Text();
        if (mShaped[data::Ordinal(level)].contains(shown)) return MapPlace{level, std::move(shown)};
    }
    return std::nullopt;
}

// Told after every event, also when the place is the one marked: the map shows it large again, wherever a person
// zoomed or panned meanwhile.
void MainWindow::ShowMark() {
    mMarked = PlaceToMark();
    mToolkit.MarkOnMap(mMarked);
}

}  // namespace norvanta::ui
