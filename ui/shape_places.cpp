#include "ui/shape_places.h"

#include "data/text.h"

namespace norvanta::ui {

using data::Level;

// Rows that follow each other mostly share their upper names: a run of them costs one look-up, not one a row.
ShapePlaces::ShapePlaces(const data::Places& places) {
    for (Level level : {Level::Zone, Level::Region, Level::Province}) {
        std::string_view last;
        for (int row = 0; row < places.RowCount(); ++row) {
            const std::string_view name = places.Name(row, level);
            if (name != last && !name.empty()) mLevelOf.try_emplace(name, level);
            last = name;
        }
    }
}

std::optional<MapPlace> ShapePlaces::PlaceNamed(const std::vector<std::string>& names) const {
    for (const std::string& name : names) {
        if (const auto found = mLevelOf.find(name); found != mLevelOf.end())
            return MapPlace{found->second, std::string(found->first)};
    }
    if (!mByLowerName) {
        mByLowerName.emplace();
        for (const auto& [name, level] : mLevelOf) {
            const auto [kept, added] =
                mByLowerName->try_emplace(data::ToLower(name), MapPlace{level, std::string(name)});
            const MapPlace& other = kept->second;
            if (!added && (level < other.level || (level == other.level && name < other.name)))
                kept->second = MapPlace{level, std::string(name)};
        }
    }
    for (const std::string& name : names) {
        if (const auto found = mByLowerName->find(data::ToLower(name)); found != mByLowerName->end())
            return found->second;
    }
    return std::nullopt;
}

}  // namespace norvanta::ui
