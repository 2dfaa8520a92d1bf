// The pictures a map drawing's <image> elements may show in the window: only those of data: URLs or of ordinary
// files in the drawing's own folder, read without waiting (platform/files/ordinary_file.h) and put into the text as
// data: URLs; any other reference (another folder, a link, a FIFO, /dev/stdin, a URL) shows nothing, and no picture
// that is itself a drawing is shown, as its own repeats would go unchecked (qt_drawing_text.h). The renderer would
// otherwise open what the text names, from the current folder, and wait on a FIFO for ever.
#pragma once

#include "platform/qt/qt_drawing_text.h"

#include <QString>

#include <cstdint>

namespace norvanta::qt {

// The references of a drawing lying in folder (empty: none) as the window shows them, each picture of at most
// maxPictureBytes.
PictureReferences DrawingPictures(const QString& folder, std::uint64_t maxPictureBytes);

}  // namespace norvanta::qt
