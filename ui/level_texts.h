// What the window says about each level: when it searches it, the Find dialog's prompt and title, and the messages
// when nothing is found and when Find next has nothing more; and the level's word, as the map names a place.
#pragma once

#include "data/level.h"

#include <array>
#include <string_view>

namespace norvanta::ui {

struct LevelTexts {
    std::string_view prompt;
    std::string_view title;
    std::string_view notFound;
    std::string_view notFoundTitle;
    std::string_view noMore;
    std::string_view noMoreTitle;
    std::string_view word;  // as in "la regione Umbria", "Umbria (regione)"
};

inline constexpr std::array<LevelTexts, 4> kLevelTexts{{
    {"Immetti la zona da trovare", "Trova una zona", "Questa zona non esiste.", "Zona non trovata",
     "Non ci sono altre zone così.", "Altra zona non trovata", "zona"},
    {"Immetti la regione da trovare", "Trova una regione", "Questa regione non esiste.", "Regione non trovata",
     "Non ci sono altre regioni così.", "Altra regione non trovata", "regione"},
    {"Immetti la provincia da trovare", "Trova una provincia", "Questa provincia non esiste.", "Provincia non trovata",
     "Non ci sono altre provincie così.", "Altra provincia non trovata", "provincia"},
    {"Immetti la città da trovare", "Trova una città", "Questa città non esiste.", "Città non trovata",
     "Non ci sono altre città così.", "Altra città non trovata", "città"},
}};

}  // namespace norvanta::ui
