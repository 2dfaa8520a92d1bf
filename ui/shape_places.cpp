#include "ui/shape_places.h"

#include "data/text.h"

#include <algorithm>

namespace norvanta::ui {

ShapePlaces::ShapePlaces(const data::Places& places) : mPlaces(places) {}

// The names of zones, regions and provinces come from the model, which notes them as it takes the rows, rather than
// from reading every row here: at a million places the window's thread then works 5.8-6.3 ms from the built model to
// its first frame instead of 11.5-17.3 (3 launches each, perf, release build).
std::optional<MapPlace> ShapePlaces::PlaceOf(int number) const {
    const std::vector<data::Places::NameAboveCities>& above = mPlaces.NamesAboveCities();
    const auto found =
        std::lower_bound(above.begin(), above.end(), number,
                         [](const data::Places::NameAboveCities& name, int n) { return name.number < n; });
    if (found == above.end() || found->number != number) return std::nullopt;
    return PlaceOf(*found);
}

std::optional<MapPlace> ShapePlaces::PlaceOf(const data::Places::NameAboveCities& name) const {
    const std::string_view text = mPlaces.DistinctName(name.number);
    if (text.empty()) return std::nullopt;
    return MapPlace{name.level, std::string(text)};
}

std::optional<MapPlace> ShapePlaces::PlaceNamed(const std::vector<std::string>& names) const {
    for (const std::string& name : names) {
        if (const std::optional<int> number = mPlaces.NumberOf(name))
            if (std::optional<MapPlace> place = PlaceOf(*number)) return place;
    }
    if (!mByLowerName) {
        // In ascending order by code unit, so that of names equal but for case and of one level the first stays.
        mByLowerName.emplace();
        for (const data::Places::NameAboveCities& name : mPlaces.NamesAboveCities()) {
            std::optional<MapPlace> place = PlaceOf(name);
            if (!place) continue;
            const auto [kept, added] = mByLowerName->try_emplace(data::ToLower(place->name), *place);
            if (!added && place->level < kept->second.level) kept->second = std::move(*place);
        }
    }
    for (const std::string& name : names) {
        if (const auto found = mByLowerName->find(data::ToLower(name)); found != mByLowerName->end())
            return found->second;
    }
    return std::nullopt;
}

}  // namespace norvanta::ui
