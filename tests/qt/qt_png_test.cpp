// PNGs read by ReadPng must give exactly the pixels Qt's own reader gives, once both are in the format the window
// keeps its pictures in: checked on the demo map and on small PNGs of every colour type, depth and interlacing a
// map may come in, written here with libpng. Damaged PNGs are refused with a reason.
#include "platform/qt/qt_png.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <png.h>

#include <random>
#include <string>
#include <vector>

namespace {

// One variety of PNG to write; colorType and bitDepth go straight to png_set_IHDR, so they must be
// a pairing PNG allows, such as palette at 1, 2, 4 or 8 bits.
struct Kind {
    const char* name;
    int colorType;
    int bitDepth;
    bool interlaced = false;
    bool transparentColor = false;  // a tRNS chunk: palette alphas, or one colour of a grey or RGB picture
};

// Samples per pixel; a palette pixel is one index, so it counts as one.
int Channels(int colorType) {
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;  // grey, palette
    }
}

// libpng's write callback: each piece of output is appended to the QByteArray given as the io
// pointer in png_set_write_fn.
void Append(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<QByteArray*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A 29 x 17 picture of random samples of the kind, as PNG bytes.
QByteArray WritePng(const Kind& kind) {
    constexpr int kWidth = 29, kHeight = 17;
    // A fixed seed writes the same pictures on every run, so a failure repeats.
    std::mt19937 random(7);
    const int bytesPerSample = kind.bitDepth == 16 ? 2 : 1;
    const int samplesPerRow = kWidth * Channels(kind.colorType);
    // The largest sample, which for palettes is also the last index: 4 bits gives 15, so samples
    // are drawn from 0 to 15 and the palette below gets 16 entries, making every drawn index
    // valid.
    const int maxSample = (1 << kind.bitDepth) - 1;
    std::vector<std::vector<png_byte>> rows(kHeight);
    // Each row gets its byte count by rounding bits up: grey at 1 bit has 29 samples, so 29 bits
    // and (29 + 7) / 8 = 4 bytes, with the last 3 bits left as zero padding.
    for (auto& row : rows) {
        // Samples narrower than a byte are packed, most significant first.
        row.assign(static_cast<std::size_t>((samplesPerRow * kind.bitDepth + 7) / 8), 0);
        for (int s = 0; s < samplesPerRow; ++s) {
            const int value = static_cast<int>(random() % static_cast<unsigned>(maxSample + 1));
            // Whole-byte samples are stored most significant byte first: at 16 bits, 0x1234
            // becomes 0x12 then 0x34.
            if (kind.bitDepth >= 8) {
                for (int b = 0; b < bytesPerSample; ++b)
                    row[static_cast<std::size_t>(s * bytesPerSample + b)] =
                        static_cast<png_byte>(value >> (8 * (bytesPerSample - 1 - b)));
            } else {
                // At 2 bits, sample 5 starts at bit 10, so it goes into byte 1, shifted left by 8
                // - 2 - 2 = 4.
                const int bit = s * kind.bitDepth;
                row[static_cast<std::size_t>(bit / 8)] |= static_cast<png_byte>(value << (8 - kind.bitDepth - bit % 8));
            }
        }
    }
    QByteArray out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, &Append, nullptr);
    png_set_IHDR(png, info, kWidth, kHeight, kind.bitDepth, kind.colorType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Both are sized for every index, but they are filled only for palette kinds; grey and RGB
    // pass alphas with a count of 0, so its contents are never read.
    std::vector<png_color> palette(static_cast<std::size_t>(maxSample + 1));
    std::vector<png_byte> alphas(palette.size());
    if (kind.colorType == PNG_COLOR_TYPE_PALETTE) {
        for (std::size_t i = 0; i < palette.size(); ++i) {
            palette[i] = {static_cast<png_byte>(random()), static_cast<png_byte>(random()),
                          static_cast<png_byte>(random())};
            // Indexes cycle through fully clear, fully opaque and a random partial alpha, so every
            // kind of alpha is compared.
            alphas[i] = static_cast<png_byte>(i % 3 == 0 ? 0 : i % 3 == 1 ? 255 : random());
        }
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    png_color_16 transparent{};
    // The transparent colour is half the largest sample in grey, or in red with green and blue
    // left 0: grey at 4 bits makes 7 transparent.
    transparent.gray = transparent.red = static_cast<png_uint_16>(maxSample / 2);
    if (kind.transparentColor)
        png_set_tRNS(png, info, alphas.data(),
                     kind.colorType == PNG_COLOR_TYPE_PALETTE ? static_cast<int>(alphas.size()) : 0, &transparent);
    png_write_info(png, info);
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    // png_write_image takes whole rows and writes the Adam7 passes itself when the picture is
    // interlaced.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The pixels as the window keeps them.
QImage Displayable(QImage image) {
    // Both readers may hand back different formats, such as indexed against ARGB, so pixels are
    // compared only after conversion to one format.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

// Qt's reader is given the format outright, over a buffer on this copy of the bytes.
QImage ReadByQt(QByteArray bytes) {
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "png");
    return reader.read();
}

TEST(ReadPng, GivesThePixelsQtsReaderGives) {
    const Kind kinds[] = {
        {"grey 1 bit", PNG_COLOR_TYPE_GRAY, 1},
        {"grey 2 bits", PNG_COLOR_TYPE_GRAY, 2},
        {"grey 4 bits, a transparent grey", PNG_COLOR_TYPE_GRAY, 4, false, true},
        {"grey 8 bits", PNG_COLOR_TYPE_GRAY, 8},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"palette 1 bit", PNG_COLOR_TYPE_PALETTE, 1},
        {"palette 4 bits with alphas", PNG_COLOR_TYPE_PALETTE, 4, false, true},
        {"palette 8 bits with alphas, interlaced", PNG_COLOR_TYPE_PALETTE, 8, true, true},
        {"RGB", PNG_COLOR_TYPE_RGB, 8},
        {"RGB, a transparent colour", PNG_COLOR_TYPE_RGB, 8, false, true},
        {"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8},
        {"RGBA, interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const QByteArray bytes = WritePng(kind);
        ASSERT_TRUE(norvanta::qt::LooksLikePng(bytes));
        QString error;
        // A value means ReadPng took the PNG on; a null image inside it would mean a refusal, with
        // the reason in error.
        const std::optional<QImage> read = norvanta::qt::ReadPng(bytes, error);
        ASSERT_TRUE(read.has_value());
        ASSERT_FALSE(read->isNull()) << error.toStdString();
        const QImage byQt = ReadByQt(bytes);
        ASSERT_FALSE(byQt.isNull());
        // Whether there is alpha decides Displayable's format, so it must agree on its own as
        // well.
        EXPECT_EQ(read->hasAlphaChannel(), byQt.hasAlphaChannel());
        EXPECT_EQ(Displayable(*read), Displayable(byQt));
    }

    QFile demo(QStringLiteral(NORVANTA_DEMO_MAP));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    const QByteArray bytes = demo.readAll();
    QString error;
    const std::optional<QImage> read = norvanta::qt::ReadPng(bytes, error);
    ASSERT_TRUE(read.has_value() && !read->isNull()) << error.toStdString();
    EXPECT_EQ(Displayable(*read), Displayable(ReadByQt(bytes)));
}

// Qt's reader keeps 16 bits a sample, so those PNGs are left to it.
TEST(ReadPng, LeavesSixteenBitsToQt) {
    // Here nullopt means ReadPng declines, which is unlike refusing with a null image.
    for (const Kind& kind : {Kind{"grey", PNG_COLOR_TYPE_GRAY, 16}, Kind{"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 16}}) {
        SCOPED_TRACE(kind.name);
        QString error;
        EXPECT_EQ(norvanta::qt::ReadPng(WritePng(kind), error), std::nullopt);
    }
}

TEST(ReadPng, RefusesDamagedPngsWithAReason) {
    const QByteArray good = WritePng({"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8});
    QByteArray flipped = good;
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x55);  // in the image data
    // Cutting 20 bytes keeps the 8-byte signature and only part of the header chunk; cutting 30
    // bytes from the end loses the 12-byte end chunk and reaches into the image data.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cut in the header", good.left(20)},
        {"cut in the image data", good.left(good.size() - 30)},
        {"a byte of the image data changed", flipped},
    };
    // Each damaged file is taken on, not left to Qt, and it comes back as a null image with a
    // reason given.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const std::optional<QImage> read = norvanta::qt::ReadPng(c.bytes, error);
        ASSERT_TRUE(read.has_value());
        EXPECT_TRUE(read->isNull());
        EXPECT_FALSE(error.isEmpty());
    }
    // Plain text has no PNG signature.
    EXPECT_FALSE(norvanta::qt::LooksLikePng("not a picture"));
}

}  // namespace
