// PNG pictures read with libpng into the image Qt's own reader makes of them, but without zlib's Adler-32 sum of
// the unpacked pixels: for a map that sum is a quarter of the reading, and it guards the same bytes as the CRC of
// each chunk, which libpng still checks.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace norvanta::qt {

// True when bytes start as a PNG does.
bool LooksLikePng(const QByteArray& bytes);

// The picture in the PNG bytes as Format_ARGB32, or Format_RGB32 when it has no transparency; a null image, and
// what is wrong in error, when they are no PNG that can be read. Nothing for a PNG of 16 bits a sample, which
// Qt's reader keeps at that depth.
std::optional<QImage> ReadPng(const QByteArray& bytes, QString& error);

}  // namespace norvanta::qt
