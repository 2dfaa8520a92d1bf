#include "ui/shape_places.h"

#include "data/text.h"

#include <algorithm>

namespace norvanta::ui {

using data::Level;

namespace {

std::uint8_t OrdinalOf(Level level) { return static_cast<std::uint8_t>(data::Ordinal(level)); }

}  // namespace

// By the names' numbers: the rows are read once, in order, and no text is compared. At a million rows (release
// build, a loaded machine) this takes 20-24 ms (medians of 9), against 86-107 ms comparing each row's names as text
// and keeping them in a hash map; it runs on the thread that opens the window.
ShapePlaces::ShapePlaces(const data::Places& places)
    : mPlaces(places), mLevelOf(static_cast<std::size_t>(places.NameCount()), OrdinalOf(Level::City)) {
    for (int row = 0; row < places.RowCount(); ++row) {
        for (Level level : {Level::Zone, Level::Region, Level::Province}) {
            std::uint8_t& widest = mLevelOf[static_cast<std::size_t>(places.NameNumber(row, level))];
            widest = std::min(widest, OrdinalOf(level));
        }
    }
    if (const std::optional<int> empty = places.NumberOf(""))
        mLevelOf[static_cast<std::size_t>(*empty)] = OrdinalOf(Level::City);
}

std::optional<MapPlace> ShapePlaces::PlaceOf(int number) const {
    const std::uint8_t level = mLevelOf[static_cast<std::size_t>(number)];
    if (level == OrdinalOf(Level::City)) return std::nullopt;
    return MapPlace{data::kLevels[level], std::string(mPlaces.DistinctName(number))};
}

std::optional<MapPlace> ShapePlaces::PlaceNamed(const std::vector<std::string>& names) const {
    for (const std::string& name : names) {
        if (const std::optional<int> number = mPlaces.NumberOf(name))
            if (std::optional<MapPlace> place = PlaceOf(*number)) return place;
    }
    if (!mByLowerName) {
        // In ascending order by code unit, so that of names equal but for case and of one level the first stays.
        mByLowerName.emplace();
        for (int number = 0; number < mPlaces.NameCount(); ++number) {
            std::optional<MapPlace> place = PlaceOf(number);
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
