/*
 * Reports how a map's shapes line up with the places. It lets ui::NameShapes match each shape to a
 * place, writes how many shapes there are, and lists the shapes that matched none. Then it lists
 * every zone, region and province name that no matched shape carries. Every line goes through
 * words, so the report comes out in the user's language.
 */
#include "tools/mkdb/map_check.h"

#include "ui/level_texts.h"
#include "ui/shape_places.h"

#include <set>
#include <utility>
#include <vector>

namespace norvanta::mkdb {

namespace {

using data::Message;

// The name a person knows the shape by: its text in the property chosen, else its first name that is not empty.
Message NameOf(const std::vector<std::string>& names, std::optional<std::size_t> property) {
    // The chosen property may lie beyond this shape's names, or be empty for it; then the first
    // non-empty name stands in, and a shape with no name at all gets a fixed placeholder.
    if (property && *property < names.size() && !names[*property].empty()) return Message::Verbatim(names[*property]);
    for (const std::string& name : names)
        if (!name.empty()) return Message::Verbatim(name);
    return NORVANTA_TEXT("mkdb", "(senza nome)");
}

// "MAP: N forme, nominate dalla proprietà "P".": how many shapes the map has, and what names them.
Message Counted(const ui::MapShapeNames& shapes, const std::string& mapName, std::optional<std::size_t> property) {
    const std::size_t count = shapes.shapes.size();
    if (!property)
        return count == 1 ? Message(NORVANTA_TEXT("mkdb", "%1: 1 forma."), mapName)
                          : Message(NORVANTA_TEXT("mkdb", "%1: %2 forme."), mapName, count);
    // Only reached when NameShapes chose a property, which must then index shapes.properties.
    const std::string& name = shapes.properties[*property];
    return count == 1
               ? Message(NORVANTA_TEXT("mkdb", "%1: 1 forma, nominata dalla proprietà \"%2\"."), mapName, name)
               : Message(NORVANTA_TEXT("mkdb", "%1: %2 forme, nominate dalla proprietà \"%3\"."), mapName, count, name);
}

}  // namespace

void WriteMapCheck(const data::Places& places, const ui::MapShapeNames& shapes, const std::string& mapName,
                   const data::Wording& words, std::ostream& out) {
    const ui::NamedShapes named = ui::NameShapes(places, shapes);
    out << words(Counted(shapes, mapName, named.property)) << "\n";

    // Keyed by level and name together: a shape matched to the region "Bora" does not cover a
    // province also named "Bora".
    std::set<std::pair<data::Level, std::string>> shaped;
    std::vector<Message> nameless;
    for (std::size_t shape = 0; shape < shapes.shapes.size(); ++shape) {
        if (const std::optional<ui::MapPlace>& place = named.places[shape])
            shaped.emplace(place->level, place->name);
        else
            nameless.push_back(NameOf(shapes.shapes[shape], named.property));
    }
    out << words(Message(NORVANTA_TEXT("mkdb", "Forme che non sono luoghi: %1"), nameless.size())) << "\n";
    for (const Message& name : nameless) out << "  " << words(name) << "\n";

    std::vector<Message> missing;
    for (const data::Places::NameAboveCities& name : places.NamesAboveCities()) {
        const std::string text(places.DistinctName(name.number));
        // Empty distinct names are skipped, so such a place is never reported as missing.
        if (text.empty() || shaped.contains({name.level, text})) continue;
        missing.push_back(Message(ui::kLevelTexts[data::Ordinal(name.level)].named, text));
    }
    out << words(Message(NORVANTA_TEXT("mkdb", "Zone, regioni e province senza forma: %1"), missing.size())) << "\n";
    for (const Message& place : missing) out << "  " << words(place) << "\n";
}

}  // namespace norvanta::mkdb
