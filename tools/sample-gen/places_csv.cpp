#include "places_csv.h"

namespace samplegen {

namespace {

std::string Field(const std::string& Value) {
    if (Value.find_first_of(",\"\r\n") == std::string::npos) return Value;
    std::string Quoted = "\"";
    for (char C : Value) Quoted += C == '"' ? std::string("\"\"") : std::string(1, C);
    return Quoted + "\"";
}

}  // namespace

std::string PlacesCsv(const std::vector<PlaceRow>& Rows) {
    std::string Text = "zona,regione,provincia,citta\n";
    for (const PlaceRow& Row : Rows)
        Text += Field(Row.Zone) + "," + Field(Row.Region) + "," + Field(Row.Province) + "," + Field(Row.City) + "\n";
    return Text;
}

}  // namespace samplegen
