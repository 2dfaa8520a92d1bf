// The map's mark: the shape of the deepest zone, region or province that the lists show, on a map of dots the places
// of the deepest one they show, and the city they show where the map pins it; decided anew after every event from
// the lists' texts alone, so that a pick, a click on the map, a hand edit, Find and Find next all mark the same way.
#include "ui/main_window.h"
#include "ui/search_texts.h"
#include "ui/shape_places.h"

#include <algorithm>

namespace norvanta::ui {

namespace {

using data::kLevels;

constexpr std::array<Level, 3> kUpwards{Level::Province, Level::Region, Level::Zone};

}  // namespace

void MainWindow::NameMapShapes() {
    const MapShapeNames shapes = mToolkit.MapShapes();
    if (shapes.shapes.empty()) return;
    const NamedShapes named = NameShapes(*mPlaces, shapes);
    for (const std::optional<MapPlace>& place : named.places)
        if (place) mShaped[data::Ordinal(place->level)].insert(place->name);
    mToolkit.NameMapShapes(named.places);
}

// An empty text names no place, although rows without a name of that level have the empty name.
MapMark MainWindow::MarkToShow() const {
    MapMark mark;
    for (Level level : kUpwards) {
        std::string shown = mLevels[data::Ordinal(level)].list->Text();
        if (!mShaped[data::Ordinal(level)].contains(shown)) continue;
        mark.shape = MapPlace{level, std::move(shown)};
        break;
    }
    if (mMapCoordinates == MapCoordinates::None) return mark;
    if (mMapCoordinates == MapCoordinates::PinAndDots) {
        for (Level level : kUpwards) {
            std::string shown = mLevels[data::Ordinal(level)].list->Text();
            const std::optional<int> first = shown.empty() ? std::nullopt : mPlaces->FirstPosition(level, shown);
            if (!first) continue;
            const data::NameRuns& runs = mPlaces->Runs(level);
            mark.places = MapMark::Places{{level, std::move(shown)}, *first, runs.End(runs.RunAt(*first))};
            break;
        }
    }
    if (const std::optional<int> row = CityShown())
        mark.city = MapMark::City{*row, std::string(mPlaces->Name(*row, Level::City))};
    return mark;
}

// The rows of a city's name lie together in the city's index, in no order of the names above it: the walk takes the
// run of the city's name, a few rows for most names.
std::optional<int> MainWindow::CityShown() const {
    std::array<std::string, 4> shown;
    for (Level level : kLevels) shown[data::Ordinal(level)] = mLevels[data::Ordinal(level)].list->Text();
    const std::string& city = shown[data::Ordinal(Level::City)];
    const std::optional<int> first = city.empty() ? std::nullopt : mPlaces->FirstPosition(Level::City, city);
    if (!first) return std::nullopt;
    const data::LevelIndex& index = mPlaces->Index(Level::City);
    for (int position = *first; position < index.Size(); ++position) {
        const int row = index.RowAt(position);
        if (mPlaces->Name(row, Level::City) != city) break;
        const bool same = std::all_of(kLevels.begin(), kLevels.end() - 1, [&](Level level) {
            return mPlaces->Name(row, level) == shown[data::Ordinal(level)];
        });
        if (same && mPlaces->Where(row)) return row;
    }
    return std::nullopt;
}

// Told after every event, also when the mark is the one marked: the map shows it large again, wherever a person
// zoomed or panned meanwhile.
void MainWindow::ShowMark() { mToolkit.MarkOnMap(MarkToShow()); }

// As a chosen place of the search field: exactly that place, with the names above it of its own row. The focus goes
// to the city list first, so that Find and Find next go on from there.
void MainWindow::MapDotClick(int row) {
    mToolkit.Focus(Control::CityList);
    ShowResult(PlaceResult(*mPlaces, row));
    ShowMark();
}

}  // namespace norvanta::ui
