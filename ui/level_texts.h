// What the window says about each level: when it searches it, the Find dialog's prompt and title, and the messages
// when nothing is found and when Find next has nothing more; and how it names a place of the level, as the map's
// tooltip and the search field's results show it, and as the map tells a screen reader which place it marks.
#pragma once

#include "data/level.h"
#include "data/message.h"

#include <array>

namespace norvanta::ui {

struct LevelTexts {
    data::MarkedText prompt;
    data::MarkedText title;
    data::MarkedText notFound;
    data::MarkedText notFoundTitle;
    data::MarkedText noMore;
    data::MarkedText noMoreTitle;
    data::MarkedText named;   // "%1 (regione)": a place of the level, by its name
    data::MarkedText marked;  // the map's description while a place of the level, %1, is marked
    data::MarkedText within;  // "nella regione %1": where a marked city lies
};

inline constexpr std::array<LevelTexts, 4> kLevelTexts{{
    {NORVANTA_TEXT("ui", "Immetti la zona da trovare"), NORVANTA_TEXT("ui", "Trova una zona"),
     NORVANTA_TEXT("ui", "Questa zona non esiste."), NORVANTA_TEXT("ui", "Zona non trovata"),
     NORVANTA_TEXT("ui", "Non ci sono altre zone così."), NORVANTA_TEXT("ui", "Altra zona non trovata"),
     NORVANTA_TEXT("ui", "%1 (zona)"), NORVANTA_TEXT("ui", "La mappa dei luoghi: è evidenziata la zona %1"),
     NORVANTA_TEXT("ui", "nella zona %1")},
    {NORVANTA_TEXT("ui", "Immetti la regione da trovare"), NORVANTA_TEXT("ui", "Trova una regione"),
     NORVANTA_TEXT("ui", "Questa regione non esiste."), NORVANTA_TEXT("ui", "Regione non trovata"),
     NORVANTA_TEXT("ui", "Non ci sono altre regioni così."), NORVANTA_TEXT("ui", "Altra regione non trovata"),
     NORVANTA_TEXT("ui", "%1 (regione)"), NORVANTA_TEXT("ui", "La mappa dei luoghi: è evidenziata la regione %1"),
     NORVANTA_TEXT("ui", "nella regione %1")},
    {NORVANTA_TEXT("ui", "Immetti la provincia da trovare"), NORVANTA_TEXT("ui", "Trova una provincia"),
     NORVANTA_TEXT("ui", "Questa provincia non esiste."), NORVANTA_TEXT("ui", "Provincia non trovata"),
     NORVANTA_TEXT("ui", "Non ci sono altre provincie così."), NORVANTA_TEXT("ui", "Altra provincia non trovata"),
     NORVANTA_TEXT("ui", "%1 (provincia)"), NORVANTA_TEXT("ui", "La mappa dei luoghi: è evidenziata la provincia %1"),
     NORVANTA_TEXT("ui", "nella provincia %1")},
    {NORVANTA_TEXT("ui", "Immetti la città da trovare"), NORVANTA_TEXT("ui", "Trova una città"),
     NORVANTA_TEXT("ui", "Questa città non esiste."), NORVANTA_TEXT("ui", "Città non trovata"),
     NORVANTA_TEXT("ui", "Non ci sono altre città così."), NORVANTA_TEXT("ui", "Altra città non trovata"),
     NORVANTA_TEXT("ui", "%1 (città)"), NORVANTA_TEXT("ui", "La mappa dei luoghi: è evidenziata la città %1"),
     NORVANTA_TEXT("ui", "nella città %1")},
}};

}  // namespace norvanta::ui
