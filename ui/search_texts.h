// What the search field shows: how many results at most, what it says when nothing is found, and how a result is
// written.
#pragma once

#include "data/place_search.h"
#include "data/places.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace norvanta::ui {

inline constexpr std::size_t kMostResults = 50;
inline constexpr std::string_view kNothingFound = "Nessun luogo trovato";

// A place as "City, Province, Region, Zone"; an upper level's name with the names above it and its level, as
// "Region, Zone (regione)", "Province, Region, Zone (provincia)", "Zone (zona)". Empty names are left out.
std::string ResultText(const data::Places& places, const data::SearchResult& result);

}  // namespace norvanta::ui
