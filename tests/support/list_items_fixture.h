// A list's items in the order a test adds them, as the window hands them to a list.
#pragma once

#include "data/list_items.h"
#include "data/places.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace norvanta::test {

// The names as the cities of places made for the purpose: each the one city of a zone of its own, the zones named
// so that the walk of the zone index meets the cities in the order given.
inline data::ListItems ItemsAdded(const std::vector<std::string>& names) {
    std::vector<data::PlaceRow> rows;
    for (std::size_t k = 0; k < names.size(); ++k) {
        char zone[24];
        std::snprintf(zone, sizeof zone, "%010zu", k);
        rows.push_back({zone, "Regione", "Provincia", names[k]});
    }
    return data::ListItems::AllOf(std::make_shared<const data::Places>(rows), data::Level::City);
}

}  // namespace norvanta::test
