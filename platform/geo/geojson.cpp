/*
 * Parses the GeoJSON text with simdjson's DOM parser and walks a lone Feature or each Feature of a
 * FeatureCollection, feeding every Polygon or MultiPolygon feature to the builder: first its text
 * properties through AddFeature, then each of its rings through AddRing. One vector of points is
 * shared as the buffer for every ring. A member of the wrong kind makes simdjson throw, and that
 * error becomes a BoundaryError. The builder's own BoundaryErrors pass through unchanged.
 */
#include "platform/geo/geojson.h"

#include "platform/geo/boundary_error.h"

#include <simdjson.h>

#include <string>
#include <utility>
#include <vector>

namespace norvanta::geo {

namespace {

namespace dom = simdjson::dom;

// The object's "type"; empty when it has none that is a text.
std::string_view TypeOf(dom::object object) {
    std::string_view type;
    // A missing "type", or one that is not a string, gives an empty view that matches no type, so
    // the root is refused and a geometry is skipped.
    if (object["type"].get(type) != simdjson::SUCCESS) return {};
    return type;
}

// Positions past the second, such as an altitude, are ignored.
Point ReadPosition(dom::element position) {
    const dom::array coordinates = position.get_array();
    if (coordinates.size() < 2)
        throw BoundaryError(NORVANTA_TEXT("geo", "ha una posizione con meno di due coordinate"));
    return {coordinates.at(0).get_double(), coordinates.at(1).get_double()};
}

// Outer ring and holes are added alike, since the map fills even-odd; the shared buffer is cleared
// for each ring.
void ReadPolygon(dom::element polygon, BoundaryMapBuilder& builder, std::vector<Point>& ring) {
    for (dom::element rings : polygon.get_array()) {
        ring.clear();
        for (dom::element position : rings.get_array()) ring.push_back(ReadPosition(position));
        builder.AddRing(ring);
    }
}

// A feature whose geometry is a Polygon or a MultiPolygon, with its text properties; any other is left out.
void ReadFeature(dom::object feature, BoundaryMapBuilder& builder, std::vector<Point>& ring) {
    dom::object geometry;
    // A null geometry, which RFC 7946 allows, fails this get and leaves the feature out.
    if (feature["geometry"].get(geometry) != simdjson::SUCCESS) return;
    const std::string_view type = TypeOf(geometry);
    if (type != "Polygon" && type != "MultiPolygon") return;
    std::vector<std::pair<std::string, std::string>> texts;
    dom::object properties;
    if (feature["properties"].get(properties) == simdjson::SUCCESS) {
        for (const dom::key_value_pair property : properties) {
            std::string_view text;
            // Numbers, booleans, nulls and nested values are not texts and are left out.
            if (property.value.get(text) == simdjson::SUCCESS)
                texts.emplace_back(std::string(property.key), std::string(text));
        }
    }
    // Must come before the rings, because AddRing adds to the feature begun last.
    builder.AddFeature(texts);
    // A member that is missing or of another kind throws, as a damaged file.
    const dom::element coordinates = geometry["coordinates"];
    // A Polygon's coordinates are an array of rings; a MultiPolygon's are an array of such arrays.
    if (type == "Polygon") return ReadPolygon(coordinates, builder, ring);
    for (dom::element polygon : coordinates.get_array()) ReadPolygon(polygon, builder, ring);
}

}  // namespace

BoundaryMap ReadGeoJson(std::string_view text) {
    BoundaryMapBuilder builder;
    try {
        dom::parser parser;
        // Sizes the parser for this text and caps its nesting at kMaxGeoJsonDepth, so deeper JSON
        // fails to parse.
        if (parser.allocate(text.size(), kMaxGeoJsonDepth) != simdjson::SUCCESS) throw std::bad_alloc();
        const simdjson::padded_string padded(text);
        const dom::object root = parser.parse(padded).get_object();
        std::vector<Point> ring;
        const std::string_view type = TypeOf(root);
        if (type == "Feature") {
            ReadFeature(root, builder, ring);
        } else if (type == "FeatureCollection") {
            for (dom::element feature : root["features"].get_array()) ReadFeature(feature.get_object(), builder, ring);
        } else {
            throw BoundaryError(NORVANTA_TEXT("geo", "non è una FeatureCollection né una Feature di GeoJSON"));
        }
    } catch (const simdjson::simdjson_error& wrong) {
        throw BoundaryError(data::Message(NORVANTA_TEXT("geo", "non è un GeoJSON valido (%1)"),
                                          simdjson::error_message(wrong.error())));
    }
    // Outside the try, so an error from Build is not caught by the simdjson handler.
    return std::move(builder).Build(BoundaryMapBuilder::Coordinates::Guess);
}

}  // namespace norvanta::geo
