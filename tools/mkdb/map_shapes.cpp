#include "tools/mkdb/map_shapes.h"

#include "data/load_error.h"
#include "platform/geo/boundary_error.h"
#include "platform/geo/boundary_file.h"
#include "platform/geo/shown_map.h"

#include <memory>

namespace norvanta::mkdb {

ui::MapShapeNames MapShapesOf(const std::string& file) {
    if (!geo::IsBoundaryFile(file))
        throw data::LoadError(file, NORVANTA_TEXT("mkdb",
                                                  "la mappa non è un file di confini (.geojson, .shp), l'unico "
                                                  "di cui si confrontano i nomi"));
    try {
        return geo::ShownMap(std::make_shared<const geo::BoundaryMap>(geo::ReadBoundaryFile(file)), ui::kMapWidth,
                             ui::kMapHeight)
            .ShapeNames();
    } catch (const geo::BoundaryError& wrong) {
        throw data::LoadError(file, data::Message(NORVANTA_TEXT("mkdb", "la mappa non si può leggere (%1)"),
                                                  data::Message::Verbatim(wrong.what())));
    }
}

}  // namespace norvanta::mkdb
