#include "ui/shape_places.h"

#include "data/text.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <numeric>
#include <stdexcept>

namespace norvanta::ui {

ShapePlaces::ShapePlaces(const data::Places& places, const std::vector<std::vector<std::string>>& names)
    : mPlaces(places) {
    bool allExact = true;
    for (const std::vector<std::string>& shape : names) {
        for (const std::string& name : shape) {
            const auto [named, added] = mNamed.try_emplace(name);
            if (!added) continue;
            if (const std::optional<int> number = mPlaces.NumberOf(name)) named->second.exactly = PlaceOf(*number);
            allExact = allExact && named->second.exactly;
        }
    }
    if (!allExact) FindFolded();
}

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

// The places' names are looked for among the few names wanted, which are hashed, rather than hashed themselves, and
// only those whose start some wanted name has are folded: for the world's 241 countries and its 21,492 zones,
// regions and provinces, naming the shapes takes the window's thread 2.5 M instructions before its first frame
// instead of 16.5 M hashing every place's name folded (callgrind).
void ShapePlaces::FindFolded() {
    // Of each folded name wanted, the place's name found: the wider level's, then, in ascending order by code unit,
    // the first.
    std::unordered_map<std::string, std::optional<data::Places::NameAboveCities>> wanted;
    std::bitset<1 << 16> starts;  // of the wanted names, folded, as data::FoldedStart gives them
    for (const auto& [name, named] : mNamed) {
        if (named.exactly) continue;
        const auto [folded, added] = wanted.try_emplace(data::Fold(name));
        if (const std::optional<std::uint16_t> start = data::FoldedStart(folded->first)) starts.set(*start);
    }
    for (const data::Places::NameAboveCities& name : mPlaces.NamesAboveCities()) {
        const std::string_view text = mPlaces.DistinctName(name.number);
        if (text.empty()) continue;
        if (const std::optional<std::uint16_t> start = data::FoldedStart(text); start && !starts.test(*start)) continue;
        const auto found = wanted.find(data::Fold(text));
        if (found != wanted.end() && (!found->second || name.level < found->second->level)) found->second = name;
    }
    for (auto& [name, named] : mNamed) {
        if (named.exactly) continue;
        if (const std::optional<data::Places::NameAboveCities>& place = wanted.at(data::Fold(name)))
            named.folded = PlaceOf(*place);
    }
}

std::optional<MapPlace> ShapePlaces::PlaceNamed(const std::vector<std::string>& names) const {
    for (const std::string& name : names)
        if (const std::optional<MapPlace>& place = mNamed.at(name).exactly) return place;
    for (const std::string& name : names)
        if (const std::optional<MapPlace>& place = mNamed.at(name).folded) return place;
    return std::nullopt;
}

NamedShapes NameShapes(const data::Places& places, const MapShapeNames& shapes) {
    const ShapePlaces named(places, shapes.shapes);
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
