#include "platform/qt/qt_pictures.h"

#include <QFileInfo>
#include <QImageReader>

// The pictures are compiled into this library; naming their resource keeps the linker from dropping it.
static void LinkPictures() { Q_INIT_RESOURCE(norvanta_pictures); }

namespace ui {

namespace {

// The format the window's pixmaps are kept in, so that making one from the picture converts nothing.
QImage Displayable(QImage image) {
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return image;
}

QImage Compiled(const char* name) { return Displayable(QImage(QStringLiteral(":/norvanta/") + QLatin1String(name))); }

MapPicture ReadMap(QSize area) {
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
    QImage image = reader.read();
    if (image.isNull()) {
        picture.problem = file + ": la mappa non si può leggere (" + reader.errorString().toStdString() + ").";
        return picture;
    }
    const QSize fitted = image.size().scaled(area, Qt::KeepAspectRatio);
    if (image.size() != fitted) image = image.scaled(fitted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture.image = Displayable(std::move(image));
    return picture;
}

}  // namespace

Pictures ReadPictures(QSize mapArea) {
    LinkPictures();
    return {ReadMap(mapArea),
            {Compiled("icon-16.png"), Compiled("icon-32.png"), Compiled("icon.png")},
            {Compiled("find.png"), Compiled("find@2x.png")},
            {Compiled("findnext.png"), Compiled("findnext@2x.png")}};
}

}  // namespace ui
