#include "platform/qt/qt_kept_map.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <cstdint>
#include <cstring>
#include <optional>

namespace norvanta::qt {

namespace {

constexpr char kMagic[8] = {'N', 'V', 'M', 'A', 'P', '0', '0', '1'};
// 0.05 ms for the demo map's drawing of 20 kB, where SHA-256 takes 0.2 (Qt 6.4, a hundred in a row).
constexpr QCryptographicHash::Algorithm kDigest = QCryptographicHash::Blake2b_256;

// The entry starts with this, in the byte order of the machine that wrote it, followed by the picture's rows.
struct Header {
    char magic[sizeof kMagic];
    char key[32];
    quint32 width;
    quint32 height;
};

QByteArray AreaText(QSize area) { return QByteArray::number(area.width()) + 'x' + QByteArray::number(area.height()); }

}  // namespace

KeptMap::KeptMap(const std::filesystem::path& folder, const QString& drawingFile, const QByteArray& drawing, QSize area)
    : mArea(area) {
    mFolder = files::CacheFolder::Open(folder);
    if (!mFolder) return;
    QCryptographicHash key(kDigest);
    key.addData(drawing);
    key.addData(AreaText(area));
    key.addData(QByteArray(qVersion()));
    mKey = key.result();
    const QString absolute = QFileInfo(drawingFile).absoluteFilePath();
    mDrawingFile = QFile::encodeName(absolute).toStdString();
    // One entry for each drawing file and area: a drawing edited replaces its picture rather than adding one.
    const QByteArray name = QCryptographicHash::hash(absolute.toUtf8() + '\n' + AreaText(area), kDigest).toHex();
    mName = name.toStdString() + ".map";
}

QImage KeptMap::Find() const {
    std::optional<files::CacheFolder::Entry> entry = mFolder ? mFolder->Find(mName, mDrawingFile) : std::nullopt;
    Header header;
    if (!entry || !entry->Read(&header, sizeof header) || std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 ||
        QByteArray(header.key, sizeof header.key) != mKey || header.width == 0 || header.height == 0 ||
        header.width > static_cast<quint32>(mArea.width()) || header.height > static_cast<quint32>(mArea.height()))
        return {};
    QImage picture(static_cast<int>(header.width), static_cast<int>(header.height),
                   QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull() || entry->Size() != static_cast<std::uint64_t>(picture.sizeInBytes()) ||
        !entry->Read(picture.bits(), static_cast<std::size_t>(picture.sizeInBytes())))
        return {};
    return picture;
}

void KeptMap::Keep(const QImage& picture) const {
    if (!mFolder || picture.isNull() || picture.width() > mArea.width() || picture.height() > mArea.height()) return;
    const QImage rows = picture.convertedTo(QImage::Format_ARGB32_Premultiplied);
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    std::memcpy(header.key, mKey.constData(), sizeof header.key);
    header.width = static_cast<quint32>(rows.width());
    header.height = static_cast<quint32>(rows.height());
    files::CacheFolder::NewEntry entry = mFolder->Start(mName, mDrawingFile);
    if (entry.Write(&header, sizeof header) &&
        entry.Write(rows.constBits(), static_cast<std::size_t>(rows.sizeInBytes())))
        entry.Keep();
}

}  // namespace norvanta::qt
