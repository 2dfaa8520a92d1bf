/*
 * Hand-set tables for the demo map, each a function-local static built on first call and returned
 * by reference for the rest of the run. Regions name their zone and land by index, so reordering
 * ZoneNames or Lands changes what every region row means.
 */
#include "country_layout.h"

namespace norvanta::samplegen {

// Indices 0 to 4. The SVG writes zones in this order.
const std::vector<std::string>& ZoneNames() {
    static const std::vector<std::string> names{"Nord-Ovest", "Nord-Est", "Centro", "Sud", "Isole"};
    return names;
}

// Land 0 is the mainland, its first end (U = -1) in the north-west; lands 1 and 2 are the islands.
const std::vector<RegionSpec>& Regions() {
    using F = NameFlavour;
    // Rows are name, zone, land, u, v, provinces and flavour. BuildDemoMap gives each row its own
    // colour from a palette of twenty, so a twenty-first row makes it throw.
    static const std::vector<RegionSpec> table{
        {"Val d'Orsa", 0, 0, -0.80, 0.42, 5, F::Alpine},       {"Alta Brenzia", 0, 0, -0.80, 0.10, 5, F::Lombard},
        {"Lombrasca", 0, 0, -0.48, 0.30, 6, F::Lombard},       {"Riviera Ligenta", 0, 0, -0.42, 0.75, 4, F::Ligurian},
        {"Carnàsia", 1, 0, -0.80, -0.40, 4, F::Friulian},      {"Trevalle", 1, 0, -0.50, -0.65, 5, F::Venetian},
        {"Marca Solvina", 1, 0, -0.52, -0.15, 6, F::Venetian}, {"Emerìa-Vallonga", 1, 0, -0.20, -0.05, 5, F::Emilian},
        {"Tosmaria", 2, 0, -0.05, 0.55, 6, F::Tuscan},         {"Val Tèrmia", 2, 0, 0.10, -0.55, 4, F::Central},
        {"Colli Aurini", 2, 0, 0.20, 0.15, 5, F::Central},     {"Umbrèsia", 2, 0, 0.38, 0.60, 5, F::Central},
        {"Sannèria", 3, 0, 0.45, -0.45, 5, F::Southern},       {"Campàvia", 3, 0, 0.55, 0.45, 6, F::Southern},
        {"Murgèla", 3, 0, 0.68, -0.40, 6, F::Apulian},         {"Lucàsia", 3, 0, 0.76, 0.40, 4, F::Southern},
        {"Calèstria", 3, 0, 0.88, -0.05, 5, F::Calabrian},     {"Nuràsia", 4, 1, -0.45, 0.0, 6, F::Sardinian},
        {"Costa Ventosa", 4, 1, 0.50, 0.0, 5, F::Sardinian},   {"Cèfira", 4, 2, 0.0, 0.0, 3, F::Sicilian},
    };
    return table;
}

// Only land 0 has halfLength above 100, which makes BuildDemoMap sample it at the finer mainland
// count.
const std::vector<LandShape>& Lands() {
    static const std::vector<LandShape> shapes{
        // A crescent mainland, bending round the islands.
        {.centre = {270, 200},
         .halfLength = 230,
         .halfWidth = 105,
         .rotationDeg = 38,
         .taper = 0.35,
         .bend = 0.5,
         .roughness = 0.11},
        {.centre = {95, 330},
         .halfLength = 72,
         .halfWidth = 46,
         .rotationDeg = 80,
         .taper = 0.1,
         .bend = 0,
         .roughness = 0.12},
        {.centre = {225, 410},
         .halfLength = 50,
         .halfWidth = 27,
         .rotationDeg = 12,
         .taper = 0,
         .bend = 0,
         .roughness = 0.12},
    };
    return shapes;
}

}  // namespace norvanta::samplegen
