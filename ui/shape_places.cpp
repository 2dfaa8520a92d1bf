#include "ui/shape_places.h"

#include "data/text.h"

#include <algorithm>
#include <numeric>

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
    // Hashed rather than ordered, and holding the names' numbers rather than their texts: for the world's 241
    // countries and its 21,492 zones, regions and provinces, naming the shapes took the window's thread 39.5 M
    // instructions before its first frame with a std::map of places, 16.5 M now (callgrind).
    if (!mByFoldedName) {
        // In ascending order by code unit, so that of names that fold alike and of one level the first stays.
        const std::vector<data::Places::NameAboveCities>& above = mPlaces.NamesAboveCities();
        mByFoldedName.emplace();
        mByFoldedName->reserve(above.size());
        for (const data::Places::NameAboveCities& name : above) {
            const std::string_view text = mPlaces.DistinctName(name.number);
            if (text.empty()) continue;
            const auto [kept, added] = mByFoldedName->try_emplace(data::Fold(text), name);
            if (!added && name.level < kept->second.level) kept->second = name;
        }
    }
    for (const std::string& name : names) {
        if (const auto found = mByFoldedName->find(data::Fold(name)); found != mByFoldedName->end())
            return PlaceOf(found->second);
    }
    return std::nullopt;
}

NamedShapes NameShapes(const ShapePlaces& named, const MapShapeNames& shapes) {
    NamedShapes result;
    if (shapes.properties.empty()) {
        for (const std::vector<std::string>& names : shapes.shapes) result.places.push_back(named.PlaceNamed(names));
        return result;
    }
    const std::size_t properties = shapes.properties.size();
    std::vector<std::size_t> counts(properties);
    for (const std::vector<std::string>& texts : shapes.shapes) {
        for (std::size_t property = 0; property < std::min(properties, texts.size()); ++property)
            if (named.PlaceNamed({texts[property]})) ++counts[property];
    }
    std::vector<std::size_t> order(properties);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return counts[a] > counts[b]; });
    if (counts[order.front()] > 0) result.property = order.front();
    std::vector<std::string> ranked;
    for (const std::vector<std::string>& texts : shapes.shapes) {
        ranked.clear();
        for (const std::size_t property : order)
            if (property < texts.size()) ranked.push_back(texts[property]);
        result.places.push_back(named.PlaceNamed(ranked));
    }
    return result;
}

}  // namespace norvanta::ui
