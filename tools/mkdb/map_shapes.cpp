/*
 * Turns a map file into the names of its shapes: a boundary file goes through geo::ShownMap, and
 * anything else is read as a drawing whose named elements become shapes. Every failure to read
 * becomes a data::LoadError naming the file, so callers catch one type whatever the format.
 */
#include "tools/mkdb/map_shapes.h"

#include "data/load_error.h"
#include "platform/files/ordinary_file.h"
#include "platform/geo/boundary_error.h"
#include "platform/geo/boundary_file.h"
#include "platform/geo/shown_map.h"
#include "platform/qt/qt_drawing_text.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

namespace norvanta::mkdb {

namespace {

// As large a drawing as the window reads: Qt's image reader's default allocation limit.
constexpr std::uint64_t kMaxDrawingBytes = std::uint64_t{256} << 20;

ui::MapShapeNames BoundaryShapes(const std::string& file) {
    try {
        // The map is laid out at ui::kMapWidth by ui::kMapHeight before its shape names are taken.
        return geo::ShownMap(std::make_shared<const geo::BoundaryMap>(geo::ReadBoundaryFile(file)), ui::kMapWidth,
                             ui::kMapHeight)
            .ShapeNames();
    } catch (const geo::BoundaryError& wrong) {
        throw data::LoadError(file,
                              data::Message(NORVANTA_TEXT("mkdb", "la mappa non si può leggere (%1)"), wrong.Said()));
    }
}

// Its pictures are left as they are: they name no shape.
ui::MapShapeNames DrawingShapes(const std::string& file) {
    // The read is capped at kMaxDrawingBytes; a nullopt result is refused with the system's
    // message for errno.
    const std::optional<std::string> bytes = files::ReadOrdinaryFile(file, kMaxDrawingBytes);
    if (!bytes)
        throw data::LoadError(file, data::Message(NORVANTA_TEXT("mkdb", "la mappa non si può leggere (%1)"),
                                                  data::Message::Verbatim(std::strerror(errno))));
    std::optional<qt::DrawingText> drawing;
    try {
        // The identity lambda hands back every text unchanged.
        drawing = qt::PrepareDrawingText(QByteArray::fromStdString(*bytes), [](const QString& same) { return same; });
    } catch (const qt::MapDrawingError& wrong) {
        throw data::LoadError(file,
                              data::Message(NORVANTA_TEXT("mkdb", "la mappa non si può leggere (%1)"), wrong.Said()));
    }
    if (!drawing)
        throw data::LoadError(file, NORVANTA_TEXT("mkdb",
                                                  "la mappa non è un disegno SVG né un file di confini (.geojson, "
                                                  ".shp), di cui si confrontano i nomi delle forme"));
    ui::MapShapeNames shapes;
    // An element whose name list is empty adds no shape, so the count covers named elements only.
    for (const qt::NamedElement& element : drawing->elements)
        if (std::vector<std::string> names = qt::ShapeNames(element); !names.empty())
            shapes.shapes.push_back(std::move(names));
    return shapes;
}

}  // namespace

ui::MapShapeNames MapShapesOf(const std::string& file) {
    // The kind is chosen from the file name by IsBoundaryFile before any reading; everything else
    // is tried as a drawing.
    return geo::IsBoundaryFile(file) ? BoundaryShapes(file) : DrawingShapes(file);
}

}  // namespace norvanta::mkdb
