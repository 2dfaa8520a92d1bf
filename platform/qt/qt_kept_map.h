// The map's picture as a drawing rendered it, kept in the person's cache folder from one start-up to the next, so
// that the window can show it before the drawing's fonts are ready and render the drawing only once it has been
// painted (qt_pictures.h). Rendering the demo map takes 27.7 M instructions, 19.7 M of them for its 21 labels, which
// Qt's SVG renderer draws as outlines; finding its kept picture takes 0.25 M, 0.22 M of them for the key of the
// drawing's bytes (callgrind, the pictures' thread).
//
// A kept picture belongs to one drawing file and one area: it is found again only for the same bytes of the drawing,
// the same area and the same version of Qt, and only when the entry is whole. It is an entry of the program's cache
// folder (platform/files/cache_folder.h), which says what may be kept there and how: a folder that cannot be used
// keeps nothing, and says nothing.
#pragma once

#include "platform/files/cache_folder.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <filesystem>
#include <memory>
#include <string>

namespace norvanta::qt {

class KeptMap {
public:
    // The picture of drawing (the bytes of drawingFile) fitted to area, kept in the cache folder folder; an empty
    // folder keeps nothing.
    KeptMap(const std::filesystem::path& folder, const QString& drawingFile, const QByteArray& drawing, QSize area);

    // The kept picture, in QImage::Format_ARGB32_Premultiplied and within the area; a null image when none is kept
    // for these bytes, area and Qt, or the file is not whole.
    QImage Find() const;
    // Keeps picture (within the area) in place of what was kept, whole or not at all.
    void Keep(const QImage& picture) const;

private:
    std::shared_ptr<const files::CacheFolder> mFolder;  // none: nothing is kept
    std::string mName;
    std::filesystem::path mDrawingFile;  // absolute
    QByteArray mKey;                     // of the drawing's bytes, the area and Qt's version
    QSize mArea;
};

}  // namespace norvanta::qt
