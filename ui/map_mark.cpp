// The map's mark: the shape of the deepest zone, region or province that the lists show, decided anew after every
// event from the lists' texts alone, so that a pick, a click on the map, a hand edit, Find and Find next all mark
// the same way.
#include "ui/main_window.h"
#include "ui/shape_places.h"

namespace norvanta::ui {

void MainWindow::NameMapShapes() {
    const std::vector<std::vector<std::string>> shapes = mToolkit.MapShapeNames();
    if (shapes.empty()) return;
    const ShapePlaces named(*mPlaces);
    std::vector<std::optional<MapPlace>> places;
    for (const std::vector<std::string>& names : shapes) {
        places.push_back(named.PlaceNamed(names));
        if (places.back()) mShaped[data::Ordinal(places.back()->level)].insert(places.back()->name);
    }
    mToolkit.NameMapShapes(places);
}

std::optional<MapPlace> MainWindow::PlaceToMark() const {
    for (Level level : {Level::Province, Level::Region, Level::Zone}) {
        std::string shown = mLevels[data::Ordinal(level)].list->Text();
        if (mShaped[data::Ordinal(level)].contains(shown)) return MapPlace{level, std::move(shown)};
    }
    return std::nullopt;
}

void MainWindow::ShowMark() {
    std::optional<MapPlace> place = PlaceToMark();
    if (place == mMarked) return;
    mToolkit.MarkOnMap(place);
    mMarked = std::move(place);
}

}  // namespace norvanta::ui
