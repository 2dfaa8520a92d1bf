// The window's pictures, read off the main thread while the window is built (or by the toolkit as it shows the
// window, when none were handed to it): the map of the places, the window's icon at its sizes, and the buttons'
// pictures for screens of one and two device pixels a pixel.
//
// The map is a drawing (SVG) or a picture lying beside the places' file, which the window shows over its upper part;
// the others are compiled into the program.
#pragma once

#include "data/message.h"
#include "platform/geo/boundary_map.h"
#include "platform/qt/qt_map_drawing.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace norvanta::qt {

struct MapPicture {
    QImage image;  // scaled to fit the area, keeping its proportions; null when there is no picture to show
    QString file;  // the file it came from; empty when there is none
    std::optional<data::Message> problem;  // why a picture that is there cannot be shown
    data::Message wanted;  // where a map would be looked for first, as a person is told to put one there
    bool drawing = false;  // the picture is a drawing's
    // The map is a boundary file's, drawn by the window; image is then null. Null for anything else.
    std::shared_ptr<const geo::BoundaryMap> boundaries;
    // The drawing's named shapes: their names, and what they cover in the image's pixels (see qt_map_drawing.h).
    std::vector<std::vector<std::string>> shapeNames;
    MapAreas areas;
    // For a drawing read from its file: the picture to show in place of image once the window has been painted, or
    // nothing when image is right. image is the drawing's picture as kept by an earlier start-up where there is one
    // (qt_kept_map.h); whoever first waits for this renders the drawing, compares, and keeps the picture for the next
    // start-up. Invalid for anything else.
    std::shared_future<std::optional<QImage>> redrawn;
};

struct Pictures {
    MapPicture map;
    std::vector<QImage> icon;        // the window's icon, small to large
    std::array<QImage, 2> find;      // Find's picture at one and at two device pixels a pixel
    std::array<QImage, 2> findNext;  // Find next's
};

// Where the map of the places of placesFile may lie, in the order it is looked for: placesFile's name with .svg,
// .geojson, .shp, then .png, in place of its extension, then Norvanta.svg, .geojson, .shp and .png in the same folder
// (each once). A drawing comes first, as a person made it for these places; a boundary file before a picture, as
// both have the shapes.
std::vector<std::string> MapFilesFor(const std::string& placesFile);

// Reads them all, the map from the first of MapFilesFor(placesFile) that is there, scaled to fit mapArea (in device
// pixels) keeping its proportions, each in the format the window's pixmaps are kept in. The map is read only when it
// is an ordinary file, without waiting (a FIFO in its place would hold the window for ever). A boundary file (by its
// name: platform/geo/boundary_file.h) is read as one, its map kept in the person's cache folder and read from there
// while the file's bytes stay the same (platform/geo/kept_boundary_map.h). A file that is an SVG
// (whatever its name) is read as a drawing (qt_drawing_text.h says what it may show and repeat), with its shapes,
// and its picture kept in the person's cache folder; no other file is read as a drawing. Any thread may call it once
// the QGuiApplication exists and fontconfig's configuration is read (a drawing's text needs its fonts:
// qt_font_configuration.h).
Pictures ReadPictures(QSize mapArea, const std::string& placesFile);

// The same, with the map drawn from drawing (SVG) instead of read from a file, as if from the file named file: for
// tests and the scenario runner, which draw maps of their own. Throws std::invalid_argument when drawing is no SVG.
Pictures ReadPicturesDrawing(QSize mapArea, const QByteArray& drawing, const QString& file);

// The same, with the map a boundary file's map read already, as if from the file named file.
Pictures ReadPicturesBoundaries(std::shared_ptr<const geo::BoundaryMap> boundaries, const QString& file);

// The same, with no map at all, as if none lay beside the places.
Pictures ReadPicturesWithoutMap();

}  // namespace norvanta::qt
