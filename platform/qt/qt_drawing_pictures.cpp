#include "platform/qt/qt_drawing_pictures.h"

#include "platform/files/ordinary_file.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QUrl>

#include <optional>
#include <string>

namespace norvanta::qt {

namespace {

// Whether bytes are a picture Qt would read as a drawing (SVG, or SVG compressed).
bool IsDrawingPicture(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer);
    return format.startsWith("svg");
}

// A picture that shows nothing (a PNG of one transparent pixel), in place of one that is not shown: an empty
// reference would make the renderer say so on standard error.
constexpr QLatin1String kNoPicture(
    "data:image/png;base64,"
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAAC0lEQVR4nGNgAAIAAAUAAXpeqz8AAAAASUVORK5CYII=");

// What an <image>'s reference becomes: a data: URL as it stands, unless it holds a drawing; a file in folder as a
// data: URL of its bytes; anything else nothing to show. Qt reads a data: URL's bytes after its last "base64,".
QString PictureReference(const QString& reference, const QString& folder, std::uint64_t maxBytes) {
    const QString trimmed = reference.trimmed();
    if (trimmed.startsWith(QLatin1String("data"))) {
        const qsizetype base64 = trimmed.lastIndexOf(QLatin1String("base64,"));
        if (base64 < 0) return reference;  // shows nothing, as Qt reads it
        const QByteArray bytes = QByteArray::fromBase64(QStringView(trimmed).sliced(base64 + 7).toLatin1());
        return IsDrawingPicture(bytes) ? QString(kNoPicture) : reference;
    }
    if (folder.isEmpty()) return kNoPicture;
    const QUrl url(trimmed);
    if (!url.isLocalFile() && !url.scheme().isEmpty()) return kNoPicture;
    const QString path =
        QDir::cleanPath(QDir(folder).absoluteFilePath(url.isLocalFile() ? url.toLocalFile() : trimmed));
    if (QFileInfo(path).absolutePath() != QDir::cleanPath(folder)) return kNoPicture;
    const std::optional<std::string> bytes =
        files::ReadOrdinaryFile(QFile::encodeName(path).toStdString(), maxBytes, files::Links::Refuse);
    if (!bytes) return kNoPicture;
    const QByteArray picture = QByteArray::fromStdString(*bytes);
    if (IsDrawingPicture(picture)) return kNoPicture;
    return QStringLiteral("data:;base64,") + QString::fromLatin1(picture.toBase64());
}

}  // namespace

PictureReferences DrawingPictures(const QString& folder, std::uint64_t maxPictureBytes) {
    return [folder, maxPictureBytes](const QString& reference) {
        return PictureReference(reference, folder, maxPictureBytes);
    };
}

}  // namespace norvanta::qt
