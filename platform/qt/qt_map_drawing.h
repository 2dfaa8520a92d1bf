// A map drawn as SVG: its picture, and the shapes of the elements the drawing names, which the window can mark and
// a person can click.
//
// An element is named by its data-name attribute, by a <title> child, or by its id, read with each underscore as a
// space (an id cannot hold spaces): any drawing program can set an id or a title. A group (<g>) stands for all it
// contains. The root <svg> names no shape, and neither does an element Qt's SVG renderer does not draw.
//
// The picture and the shapes' names are read at once; what each shape covers is worked out later, by the first thread
// that waits for it, as nothing needs it before a person points at the map or picks a place: the window has it
// worked out on a thread of Qt's pool once it has been painted (qt_map.h). For the demo map that is 2.8 ms of
// processor time on a quiet machine, as much again as rendering its picture (3.2 ms), and stroking the outlines of
// the mark about as much again (5.4-6.8 ms and 5.5-6.7 ms on a busy one), which no longer compete with the start-up.
#pragma once

#include "platform/qt/qt_drawing_text.h"

#include <QByteArray>
#include <QImage>
#include <QPainterPath>
#include <QSize>

#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace norvanta::qt {

// What each shape covers, in the picture's pixels (its parts united), in the order of the shapes' names; an empty
// path for a shape that draws nothing. Worked out by the first thread that waits for it (std::launch::deferred);
// another that waits meanwhile waits for that one.
using MapAreas = std::shared_future<std::vector<QPainterPath>>;

struct MapDrawing {
    QImage image;  // the drawing rendered at the size that fits the area, keeping its proportions
    // Each shape's names, the ones set on purpose first: data-name, title, then id; each trimmed, none empty. In the
    // order the shapes' elements begin in the drawing.
    std::vector<std::vector<std::string>> shapeNames;
    MapAreas areas;  // worked out when first waited for
    // Where image is a picture handed in as kept rather than rendered, the drawing rendered by the first thread that
    // waits for it; invalid where image is the drawing's render.
    std::shared_future<QImage> rendered;
};

// The bytes a picture may take, a map or a picture a drawing shows: as many as Qt's image reader lets one picture
// take in memory (QImageReader::allocationLimit, 256 MB unless the environment sets another).
std::uint64_t MaxPictureBytes();

// Reads drawing as SVG (text in UTF-8, as drawing programs write it), rendered to fit area (in device pixels)
// keeping its proportions. folder is the drawing's own, whose files its pictures may show (qt_drawing_text.h); empty:
// none. Nothing when it is no SVG: its first element is not <svg>; throws MapDrawingError when it is one that cannot
// be shown. Any thread may call it once the QGuiApplication exists and fontconfig's configuration is read (the
// drawing's text needs its fonts: qt_font_configuration.h). Where kept is a picture of the size the drawing is
// rendered at, kept is its picture, and the drawing is rendered only when `rendered` is waited for.
std::optional<MapDrawing> ReadMapDrawing(const QByteArray& drawing, QSize area, const QString& folder = {},
                                         QImage kept = {});

}  // namespace norvanta::qt
