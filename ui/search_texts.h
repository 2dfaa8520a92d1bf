// What the search field shows: how many results at most, what it says when nothing is found, and how a result is
// written.
#pragma once

#include "data/message.h"
#include "data/place_search.h"
#include "data/places.h"
#include "ui/toolkit.h"

#include <cstddef>

namespace norvanta::ui {

inline constexpr std::size_t kMostResults = 50;
inline constexpr data::MarkedText kNothingFound = NORVANTA_TEXT("ui", "Nessun luogo trovato");
// While the search's index is being made, in place of the results, which come once it is.
inline constexpr data::MarkedText kResultsComing = NORVANTA_TEXT("ui", "Ricerca in preparazione…");

// A result of the search for text as the list shows it: a place as "City, Province, Region, Zone"; an upper level's
// name with the names above it and its level, as "Region, Zone (regione)", "Province, Region, Zone (provincia)",
// "Zone (zona)". Empty names are left out. In bold, the parts of the names that hold the text's words.
FoundResult FoundResultOf(const data::PlaceSearch& search, const data::Places& places, std::string_view text,
                          const data::SearchResult& result);

// The place of row as a result, as the search field would give it.
data::SearchResult PlaceResult(const data::Places& places, int row);

}  // namespace norvanta::ui
