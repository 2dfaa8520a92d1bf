// The window's pictures, read off the main thread while the window is built (or by the toolkit as it shows the
// window, when none were handed to it): the map of the places, the window's icon at its sizes, and the buttons'
// pictures for screens of one and two device pixels a pixel.
//
// The map is the picture Norvanta.png (or Norvanta.svg) lying beside Norvanta.mdb in the current folder, which the
// window shows over its upper part; the others are compiled into the program.
#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <string>
#include <vector>

namespace norvanta::qt {

struct MapPicture {
    QImage image;         // scaled to fit the area, keeping its proportions; null when there is no picture to show
    QString file;         // the file it came from; empty when there is none
    std::string problem;  // why a picture that is there cannot be shown; empty otherwise
};

struct Pictures {
    MapPicture map;
    std::vector<QImage> icon;        // the window's icon, small to large
    std::array<QImage, 2> find;      // Find's picture at one and at two device pixels a pixel
    std::array<QImage, 2> findNext;  // Find next's
};

// The map's file names, in the order they are looked for.
inline constexpr std::array<const char*, 2> kMapFiles{"Norvanta.png", "Norvanta.svg"};

// Reads them all, the map scaled to fit mapArea (in device pixels) keeping its proportions, each in the format the
// window's pixmaps are kept in. Any thread may call it once the QGuiApplication exists (an SVG's text needs its
// fonts).
Pictures ReadPictures(QSize mapArea);

}  // namespace norvanta::qt
