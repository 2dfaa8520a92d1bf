// One place as it goes into Norvanta.mdb: four optional texts, zone to city. nullopt is stored as NULL,
// which the CSV reader never produces but callers that build rows themselves may want.
#pragma once

#include <optional>
#include <string>

namespace mkdb {

struct PlaceRow {
    std::optional<std::string> Zona;
    std::optional<std::string> Regione;
    std::optional<std::string> Provincia;
    std::optional<std::string> Citta;

    bool operator==(const PlaceRow&) const = default;
};

}  // namespace mkdb
