#include "platform/qt/qt_pictures.h"

#include "platform/files/ordinary_file.h"
#include "platform/geo/boundary_error.h"
#include "platform/geo/boundary_file.h"
#include "platform/geo/kept_boundary_map.h"
#include "platform/qt/qt_kept_map.h"
#include "platform/qt/qt_text.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

// The pictures are compiled into this library; naming their resource keeps the linker from dropping it.
static void LinkPictures() { Q_INIT_RESOURCE(norvanta_pictures); }

namespace norvanta::qt {

namespace {

namespace fs = std::filesystem;

// The format the window's pixmaps are kept in, so that making one from the picture converts nothing.
QImage Displayable(QImage image) {
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return image;
}

// Whether bytes, open, start as every PNG file does; what is read stays to be read.
bool StartsAsPng(QIODevice& bytes) { return bytes.peek(8) == QByteArrayLiteral("\x89PNG\r\n\x1a\n"); }

// The picture that bytes (open) hold, at a size that fits area keeping its proportions where area is valid; a null
// image, and the reader's error in error, when it cannot be read. Qt reads a PNG itself, but finding the format by
// the bytes loads every image plugin there is to ask each of them first: bytes that start as a PNG are read as one
// directly. A drawing is not read here, where nothing would check what it refers to or repeats (qt_drawing_text.h).
QImage Read(QIODevice& bytes, QSize area, data::Message& error) {
    QImageReader reader(&bytes);
    if (StartsAsPng(bytes)) {
        reader.setFormat("png");
        reader.setAutoDetectImageFormat(false);
    } else if (reader.format().startsWith("svg")) {
        error = NORVANTA_TEXT("qt", "un disegno SVG compresso, o dentro un altro documento, non si legge");
        return {};
    }
    // Decoded at the size it is shown: a large PNG costs no full-size copy.
    const QSize size = reader.size();
    if (area.isValid() && size.isValid() && !size.isEmpty())
        reader.setScaledSize(size.scaled(area, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull()) error = data::Message::Verbatim(FromQt(reader.errorString()));
    return image;
}

QImage Compiled(const char* name) {
    data::Message error;
    QFile file(QStringLiteral(":/norvanta/") + QLatin1String(name));
    QImage image = file.open(QIODevice::ReadOnly) ? Read(file, QSize(), error) : QImage();
    if (image.isNull()) qFatal("The compiled picture %s cannot be read: %s", name, error.Italian().c_str());
    return Displayable(std::move(image));
}

void UseDrawing(MapPicture& picture, const MapDrawing& drawing) {
    picture.image = Displayable(drawing.image);
    picture.shapeNames = drawing.shapeNames;
    picture.areas = drawing.areas;
    picture.drawing = true;
}

// Reads drawing, the bytes of picture.file, into picture as a drawing; false when they are no SVG. Its picture is the
// one kept for it where there is one: the window then shows the map without waiting for fonts, and the drawing is
// rendered once the window has been painted. At 9,000 places, offscreen on a quiet machine, the window is then
// painted at 1.277 and 1.292 times the bare window's time instead of 1.346 and 1.333, on the demo at 1.237 instead of
// 1.275 (150 launches of each in turn, the pictures still read beside fontconfig's reading), after 121.9 M
// instructions instead of 147.9 M. Throws MapDrawingError for an SVG that cannot be shown.
bool ReadDrawing(MapPicture& picture, const QByteArray& drawing, QSize area) {
    const KeptMap kept(files::PersonsCacheFolder(), picture.file, drawing, area);
    const std::optional<MapDrawing> drawn =
        ReadMapDrawing(drawing, area, QFileInfo(picture.file).absolutePath(), kept.Find());
    if (!drawn) return false;
    UseDrawing(picture, *drawn);
    picture.redrawn = std::async(std::launch::deferred, [shown = drawn->image, rendered = drawn->rendered, kept] {
                          if (!rendered.valid()) {  // shown is the render
                              kept.Keep(shown);
                              return std::optional<QImage>();
                          }
                          const QImage fresh = rendered.get();
                          if (fresh == shown) return std::optional<QImage>();
                          kept.Keep(fresh);
                          return std::optional<QImage>(Displayable(fresh));
                      }).share();
    return true;
}

// Why the map's file could not be read, as ReadOrdinaryFile left errno, and what to do.
data::Message WhyUnread(int cause) {
    if (cause == ENODEV)
        return NORVANTA_TEXT("qt", "la mappa non è un file; metti al suo posto un disegno SVG o un'immagine PNG");
    if (cause == EFBIG)
        return data::Message(NORVANTA_TEXT("qt", "la mappa è più grande di %1 MB; salvala più piccola"),
                             MaxPictureBytes() >> 20);
    return data::Message(NORVANTA_TEXT("qt", "la mappa non si può leggere (%1)"), std::strerror(cause));
}

// The pictures compiled into the program, with no map yet.
Pictures CompiledPictures() {
    LinkPictures();
    return {{},
            {Compiled("icon-16.png"), Compiled("icon-32.png"), Compiled("icon.png")},
            {Compiled("find.png"), Compiled("find@2x.png")},
            {Compiled("findnext.png"), Compiled("findnext@2x.png")}};
}

MapPicture ReadMap(QSize area, const std::string& placesFile) {
    MapPicture picture;
    const std::vector<std::string> files = MapFilesFor(placesFile);
    const auto nameOf = [](const std::string& file) { return fs::path(file).filename().string(); };
    picture.wanted =
        data::Message(NORVANTA_TEXT("qt", "il disegno %1, i confini %2 o %3 o l'immagine %4 accanto a %5"),
                      nameOf(files[0]), nameOf(files[1]), nameOf(files[2]), nameOf(files[3]), nameOf(placesFile));
    const auto found = std::find_if(files.begin(), files.end(), [](const std::string& file) {
        std::error_code ignored;
        return fs::exists(file, ignored);
    });
    if (found == files.end()) return picture;
    const std::string& file = *found;
    picture.file = QFile::decodeName(file.c_str());
    // A boundary file is read by its reader, which takes only ordinary files, within bounds of its own; the map it
    // made is kept for the next start-up.
    if (geo::IsBoundaryFile(file)) {
        try {
            picture.boundaries =
                std::make_shared<const geo::BoundaryMap>(geo::ReadBoundaryFileKept(files::PersonsCacheFolder(), file));
        } catch (const geo::BoundaryError& wrong) {
            picture.problem =
                data::Message(NORVANTA_TEXT("qt", "%1: la mappa non si può leggere (%2)."), file, wrong.Said());
        }
        return picture;
    }
    // Read without waiting, and only when it is an ordinary file: a FIFO put in its place would hold the window.
    const std::optional<std::string> bytes = files::ReadOrdinaryFile(file, MaxPictureBytes());
    if (!bytes) {
        picture.problem = data::Message(NORVANTA_TEXT("qt", "%1: %2."), file, WhyUnread(errno));
        return picture;
    }
    const QByteArray read = QByteArray::fromStdString(*bytes);
    QBuffer buffer;
    buffer.setData(read);
    buffer.open(QIODevice::ReadOnly);
    std::optional<data::Message> refusal;
    try {
        if (!StartsAsPng(buffer) && ReadDrawing(picture, read, area)) return picture;
    } catch (const MapDrawingError& refused) {
        refusal = refused.Said();
    }
    data::Message error;
    QImage image = refusal ? QImage() : Read(buffer, area, error);
    if (image.isNull()) {
        picture.problem = data::Message(NORVANTA_TEXT("qt",
                                                      "%1: la mappa non si può leggere (%2); salvala di nuovo "
                                                      "come disegno SVG o immagine PNG."),
                                        file, refusal.value_or(error));
        return picture;
    }
    const QSize fitted = image.size().scaled(area, Qt::KeepAspectRatio);
    if (image.size() != fitted) image = image.scaled(fitted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture.image = Displayable(std::move(image));
    return picture;
}

}  // namespace

std::vector<std::string> MapFilesFor(const std::string& placesFile) {
    const fs::path places(placesFile);
    std::vector<std::string> files;
    for (const fs::path& named : {places, places.parent_path() / "Norvanta.mdb"}) {
        for (const char* extension : {".svg", ".geojson", ".shp", ".png"}) {
            const std::string file = fs::path(named).replace_extension(extension).string();
            if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
        }
    }
    return files;
}

Pictures ReadPictures(QSize mapArea, const std::string& placesFile) {
    Pictures pictures = CompiledPictures();
    pictures.map = ReadMap(mapArea, placesFile);
    return pictures;
}

Pictures ReadPicturesDrawing(QSize mapArea, const QByteArray& drawing, const QString& file) {
    std::optional<MapDrawing> drawn = ReadMapDrawing(drawing, mapArea);
    if (!drawn) throw std::invalid_argument("the drawing for " + FromQt(file) + " is no SVG");
    Pictures pictures = CompiledPictures();
    pictures.map.file = file;
    UseDrawing(pictures.map, *drawn);
    return pictures;
}

Pictures ReadPicturesWithoutMap() { return CompiledPictures(); }

Pictures ReadPicturesBoundaries(std::shared_ptr<const geo::BoundaryMap> boundaries, const QString& file) {
    Pictures pictures = CompiledPictures();
    pictures.map.file = file;
    pictures.map.boundaries = std::move(boundaries);
    return pictures;
}

}  // namespace norvanta::qt
