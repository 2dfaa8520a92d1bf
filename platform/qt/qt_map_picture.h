// The map of the places: the picture Norvanta.png (or Norvanta.svg) lying beside Norvanta.mdb in the current
// folder, which the window shows over its upper part.
#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <string>

namespace ui {

struct MapPicture {
    QImage image;         // scaled to fit the area, keeping its proportions; null when there is no picture to show
    QString file;         // the file it came from; empty when there is none
    std::string problem;  // why a picture that is there cannot be shown; empty otherwise
};

// The map's file names, in the order they are looked for.
inline constexpr std::array<const char*, 2> kMapFiles{"Norvanta.png", "Norvanta.svg"};

// Reads the first of kMapFiles that exists, scaled to fit area (in device pixels) keeping its proportions. Any
// thread may call it once the QGuiApplication exists (an SVG's text needs its fonts).
MapPicture ReadMapPicture(QSize area);

}  // namespace ui
