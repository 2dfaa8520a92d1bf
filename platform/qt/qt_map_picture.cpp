#include "platform/qt/qt_map_picture.h"

#include <QFileInfo>
#include <QImageReader>

namespace ui {

MapPicture ReadMapPicture(QSize area) {
    MapPicture picture;
    for (const char* name : kMapFiles) {
        if (QFileInfo::exists(QLatin1String(name))) {
            picture.file = QLatin1String(name);
            break;
        }
    }
    if (picture.file.isEmpty()) return picture;
    const std::string file = picture.file.toStdString();
    if (!QFileInfo(picture.file).isFile()) {
        picture.problem = file + ": la mappa non è un file.";
        return picture;
    }
    QImageReader reader(picture.file);
    // Decoded at the size it is shown: an SVG is drawn sharp at that size, a large PNG costs no full-size copy.
    const QSize size = reader.size();
    if (size.isValid() && !size.isEmpty()) reader.setScaledSize(size.scaled(area, Qt::KeepAspectRatio));
    picture.image = reader.read();
    if (picture.image.isNull()) {
        picture.problem = file + ": la mappa non si può leggere (" + reader.errorString().toStdString() + ").";
        return picture;
    }
    const QSize fitted = picture.image.size().scaled(area, Qt::KeepAspectRatio);
    if (picture.image.size() != fitted)
        picture.image = picture.image.scaled(fitted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The format the window's pixmaps are kept in, so that making one from it converts nothing.
    picture.image.convertTo(picture.image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                            : QImage::Format_RGB32);
    return picture;
}

}  // namespace ui
