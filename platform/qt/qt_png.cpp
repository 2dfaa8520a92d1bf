#include "platform/qt/qt_png.h"

#include <QImageReader>

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace norvanta::qt {

namespace {

// libpng reports an error by calling back, and the callback leaves the read by longjmp: the part of the read that
// may be left so holds nothing that needs destroying.
struct Reading {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const QByteArray* bytes = nullptr;
    qsizetype at = 0;
    char error[200] = {};
};

void OnError(png_structp png, png_const_charp message) {
    auto* reading = static_cast<Reading*>(png_get_error_ptr(png));
    std::strncpy(reading->error, message, sizeof reading->error - 1);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep into, png_size_t count) {
    auto* reading = static_cast<Reading*>(png_get_io_ptr(png));
    if (count > static_cast<png_size_t>(reading->bytes->size() - reading->at)) png_error(png, "unexpected end of file");
    std::memcpy(into, reading->bytes->constData() + reading->at, count);
    reading->at += static_cast<qsizetype>(count);
}

// Reads the header and sets the transformations to 8-bit BGRA or BGRX, as a QImage keeps ARGB32 and RGB32 on a
// little-endian machine (ARGB and XRGB on a big-endian one). False for a read that failed.
bool ReadHeader(Reading& reading, png_uint_32& width, png_uint_32& height, bool& sixteenBits, bool& alpha) {
    if (setjmp(png_jmpbuf(reading.png))) return false;
    png_set_read_fn(reading.png, &reading, &ReadBytes);
    png_set_option(reading.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(reading.png, reading.info);
    width = png_get_image_width(reading.png, reading.info);
    height = png_get_image_height(reading.png, reading.info);
    sixteenBits = png_get_bit_depth(reading.png, reading.info) == 16;
    const png_byte colorType = png_get_color_type(reading.png, reading.info);
    alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(reading.png, reading.info, PNG_INFO_tRNS) != 0;
    if (sixteenBits) return true;
    png_set_expand(reading.png);
    png_set_gray_to_rgb(reading.png);
    if constexpr (std::endian::native == std::endian::little) {
        png_set_bgr(reading.png);
        if (!alpha) png_set_filler(reading.png, 0xFF, PNG_FILLER_AFTER);
    } else {
        png_set_swap_alpha(reading.png);
        if (!alpha) png_set_filler(reading.png, 0xFF, PNG_FILLER_BEFORE);
    }
    png_set_interlace_handling(reading.png);
    png_read_update_info(reading.png, reading.info);
    return true;
}

bool ReadRows(Reading& reading, png_bytepp rows) {
    if (setjmp(png_jmpbuf(reading.png))) return false;
    png_read_image(reading.png, rows);
    return true;
}

}  // namespace

bool LooksLikePng(const QByteArray& bytes) {
    return bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.constData()), 0, 8) == 0;
}

std::optional<QImage> ReadPng(const QByteArray& bytes, QString& error) {
    Reading reading;
    reading.bytes = &bytes;
    reading.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, &OnError, &OnWarning);
    reading.info = reading.png != nullptr ? png_create_info_struct(reading.png) : nullptr;
    struct Release {
        Reading& reading;
        ~Release() { png_destroy_read_struct(&reading.png, &reading.info, nullptr); }
    } release{reading};
    if (reading.info == nullptr) {
        error = QStringLiteral("memoria esaurita");
        return QImage();
    }
    png_uint_32 width = 0, height = 0;
    bool sixteenBits = false, alpha = false;
    if (!ReadHeader(reading, width, height, sixteenBits, alpha)) {
        error = QString::fromUtf8(reading.error);
        return QImage();
    }
    if (sixteenBits) return std::nullopt;
    // Within the bound Qt's reader keeps to, so that a small file cannot ask for gigabytes.
    const int limitMb = QImageReader::allocationLimit();
    if (limitMb > 0 && static_cast<qint64>(width) * height * 4 > static_cast<qint64>(limitMb) << 20) {
        error = QStringLiteral("l'immagine è troppo grande");
        return QImage();
    }
    QImage image(static_cast<int>(width), static_cast<int>(height),
                 alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull()) {
        error = QStringLiteral("l'immagine è troppo grande");
        return QImage();
    }
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = image.scanLine(static_cast<int>(y));
    if (!ReadRows(reading, rows.data())) {
        error = QString::fromUtf8(reading.error);
        return QImage();
    }
    return image;
}

}  // namespace norvanta::qt
