#include "places_csv.h"

namespace samplegen {

namespace {

std::string Field(const std::string& value) {
    if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
    std::string quoted = "\"";
    for (char c : value) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

}  // namespace

std::string PlacesCsv(const std::vector<PlaceRow>& rows) {
    std::string text = "zona,regione,provincia,citta\n";
    for (const PlaceRow& row : rows)
        text += Field(row.zone) + "," + Field(row.region) + "," + Field(row.province) + "," + Field(row.city) + "\n";
    return text;
}

}  // namespace samplegen
