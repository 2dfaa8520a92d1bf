#include "country_layout.h"

namespace samplegen {

const std::vector<std::string>& ZoneNames() {
    static const std::vector<std::string> Names{"Nord-Ovest", "Nord-Est", "Centro", "Sud", "Isole"};
    return Names;
}

// Land 0 is the mainland, its first end (U = -1) in the north-west; lands 1 and 2 are the islands.
const std::vector<RegionSpec>& Regions() {
    using F = NameFlavour;
    static const std::vector<RegionSpec> Table{
        {"Val d'Orsa", 0, 0, -0.80, 0.42, 5, F::Alpine},
        {"Alta Brenzia", 0, 0, -0.80, 0.10, 5, F::Lombard},
        {"Lombrasca", 0, 0, -0.48, 0.30, 6, F::Lombard},
        {"Riviera Ligenta", 0, 0, -0.42, 0.75, 4, F::Ligurian},
        {"Carnàsia", 1, 0, -0.80, -0.40, 4, F::Friulian},
        {"Trevalle", 1, 0, -0.50, -0.65, 5, F::Venetian},
        {"Marca Solvina", 1, 0, -0.52, -0.15, 6, F::Venetian},
        {"Emerìa-Vallonga", 1, 0, -0.20, -0.05, 5, F::Emilian},
        {"Tosmaria", 2, 0, -0.05, 0.55, 6, F::Tuscan},
        {"Val Tèrmia", 2, 0, 0.10, -0.55, 4, F::Central},
        {"Colli Aurini", 2, 0, 0.20, 0.15, 5, F::Central},
        {"Umbrèsia", 2, 0, 0.38, 0.60, 5, F::Central},
        {"Sannèria", 3, 0, 0.45, -0.45, 5, F::Southern},
        {"Campàvia", 3, 0, 0.55, 0.45, 6, F::Southern},
        {"Murgèla", 3, 0, 0.68, -0.40, 6, F::Apulian},
        {"Lucàsia", 3, 0, 0.76, 0.40, 4, F::Southern},
        {"Calèstria", 3, 0, 0.88, -0.05, 5, F::Calabrian},
        {"Nuràsia", 4, 1, -0.45, 0.0, 6, F::Sardinian},
        {"Costa Ventosa", 4, 1, 0.50, 0.0, 5, F::Sardinian},
        {"Cèfira", 4, 2, 0.0, 0.0, 3, F::Sicilian},
    };
    return Table;
}

const std::vector<LandShape>& Lands() {
    static const std::vector<LandShape> Shapes{
        // A crescent mainland, bending round the islands.
        {.Centre = {270, 200}, .HalfLength = 230, .HalfWidth = 105, .RotationDeg = 38, .Taper = 0.35, .Bend = 0.5,
         .Roughness = 0.11},
        {.Centre = {95, 330}, .HalfLength = 72, .HalfWidth = 46, .RotationDeg = 80, .Taper = 0.1, .Bend = 0,
         .Roughness = 0.12},
        {.Centre = {225, 410}, .HalfLength = 50, .HalfWidth = 27, .RotationDeg = 12, .Taper = 0, .Bend = 0,
         .Roughness = 0.12},
    };
    return Shapes;
}

}  // namespace samplegen
