#include "platform/qt/qt_kept_map.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtGlobal>

#include <cstring>

namespace norvanta::qt {

namespace {

constexpr char kMagic[8] = {'N', 'V', 'M', 'A', 'P', '0', '0', '1'};
// 0.05 ms for the demo map's drawing of 20 kB, where SHA-256 takes 0.2 (Qt 6.4, a hundred in a row).
constexpr QCryptographicHash::Algorithm kDigest = QCryptographicHash::Blake2b_256;

// The file starts with this, in the byte order of the machine that wrote it, followed by the picture's rows.
struct Header {
    char magic[sizeof kMagic];
    char key[32];
    quint32 width;
    quint32 height;
};

QByteArray AreaText(QSize area) { return QByteArray::number(area.width()) + 'x' + QByteArray::number(area.height()); }

}  // namespace

KeptMap::KeptMap(const QString& folder, const QString& drawingFile, const QByteArray& drawing, QSize area)
    : mArea(area) {
    if (folder.isEmpty()) return;
    QCryptographicHash key(kDigest);
    key.addData(drawing);
    key.addData(AreaText(area));
    key.addData(QByteArray(qVersion()));
    mKey = key.result();
    // One file for each drawing file and area: a drawing edited replaces its picture rather than adding one.
    const QByteArray name =
        QCryptographicHash::hash(QFileInfo(drawingFile).absoluteFilePath().toUtf8() + '\n' + AreaText(area), kDigest)
            .toHex();
    mFile = folder + QLatin1Char('/') + QString::fromLatin1(name) + QLatin1String(".map");
}

QImage KeptMap::Find() const {
    QFile file(mFile);
    if (mFile.isEmpty() || !file.open(QIODevice::ReadOnly)) return {};
    Header header;
    if (file.read(reinterpret_cast<char*>(&header), sizeof header) != sizeof header ||
        std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || QByteArray(header.key, sizeof header.key) != mKey ||
        header.width == 0 || header.height == 0 || header.width > static_cast<quint32>(mArea.width()) ||
        header.height > static_cast<quint32>(mArea.height()))
        return {};
    QImage picture(static_cast<int>(header.width), static_cast<int>(header.height),
                   QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull() || file.size() != static_cast<qint64>(sizeof header) + picture.sizeInBytes()) return {};
    if (file.read(reinterpret_cast<char*>(picture.bits()), picture.sizeInBytes()) != picture.sizeInBytes()) return {};
    return picture;
}

void KeptMap::Keep(const QImage& picture) const {
    if (mFile.isEmpty() || picture.isNull() || picture.width() > mArea.width() || picture.height() > mArea.height())
        return;
    const QImage rows = picture.convertedTo(QImage::Format_ARGB32_Premultiplied);
    if (!QDir().mkpath(QFileInfo(mFile).path())) return;
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    std::memcpy(header.key, mKey.constData(), sizeof header.key);
    header.width = static_cast<quint32>(rows.width());
    header.height = static_cast<quint32>(rows.height());
    // Written beside it and put in its place when whole, so that a start-up never reads half a picture.
    QSaveFile file(mFile);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(reinterpret_cast<const char*>(&header), sizeof header);
    file.write(reinterpret_cast<const char*>(rows.constBits()), rows.sizeInBytes());
    file.commit();
}

}  // namespace norvanta::qt
