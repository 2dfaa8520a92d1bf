#include "tools/mkdb/map_check.h"

#include "ui/level_texts.h"
#include "ui/shape_places.h"

#include <set>
#include <utility>
#include <vector>

namespace norvanta::mkdb {

namespace {

// The name a person knows the shape by: its text in the property chosen, else its first name that is not empty.
std::string NameOf(const std::vector<std::string>& names, std::optional<std::size_t> property) {
    if (property && *property < names.size() && !names[*property].empty()) return names[*property];
    for (const std::string& name : names)
        if (!name.empty()) return name;
    return "(senza nome)";
}

}  // namespace

void WriteMapCheck(const data::Places& places, const ui::MapShapeNames& shapes, const std::string& mapName,
                   std::ostream& out) {
    const ui::NamedShapes named = ui::NameShapes(ui::ShapePlaces(places), shapes);
    out << mapName << ": " << shapes.shapes.size() << (shapes.shapes.size() == 1 ? " forma" : " forme");
    if (named.property) out << ", nominate dalla proprietà \"" << shapes.properties[*named.property] << "\"";
    out << ".\n";

    std::set<std::pair<data::Level, std::string>> shaped;
    std::vector<std::string> nameless;
    for (std::size_t shape = 0; shape < shapes.shapes.size(); ++shape) {
        if (const std::optional<ui::MapPlace>& place = named.places[shape])
            shaped.emplace(place->level, place->name);
        else
            nameless.push_back(NameOf(shapes.shapes[shape], named.property));
    }
    out << "Forme che non sono luoghi: " << nameless.size() << "\n";
    for (const std::string& name : nameless) out << "  " << name << "\n";

    std::vector<std::string> missing;
    for (const data::Places::NameAboveCities& name : places.NamesAboveCities()) {
        const std::string text(places.DistinctName(name.number));
        if (text.empty() || shaped.contains({name.level, text})) continue;
        missing.push_back(std::string(ui::kLevelTexts[data::Ordinal(name.level)].word) + " " + text);
    }
    out << "Zone, regioni e province senza forma: " << missing.size() << "\n";
    for (const std::string& place : missing) out << "  " << place << "\n";
}

}  // namespace norvanta::mkdb
