// norvanta-repack-png IN OUT: writes the picture of the PNG file IN to OUT as a PNG whose rows carry no filter,
// every pixel unchanged (8-bit RGBA). rsvg-convert filters each row to compress better; reading such a file
// means undoing the filters byte by byte, which at start-up costs the program nearly as much as the inflate.
// The flat colours of these pictures compress better without filters, and reading them is the inflate alone.
#include <QByteArray>
#include <QFile>
#include <QImage>

#include <array>
#include <cstdint>
#include <iostream>

namespace {

uint32_t Crc32(const QByteArray& bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> entries{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (const char byte : bytes) c = table[(c ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

QByteArray BigEndian(uint32_t value) {
    const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    return QByteArray(bytes, 4);
}

// One chunk: its length, its type and data, and the CRC of those two.
QByteArray Chunk(const char* type, const QByteArray& data) {
    const QByteArray body = QByteArray(type) + data;
    return BigEndian(static_cast<uint32_t>(data.size())) + body + BigEndian(Crc32(body));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: norvanta-repack-png IN OUT\n";
        return 2;
    }
    const QImage picture = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGBA8888);
    if (picture.isNull()) {
        std::cerr << argv[1] << ": not a picture that can be read\n";
        return 1;
    }
    const auto rowBytes = static_cast<qsizetype>(picture.width()) * 4;
    QByteArray rows;
    rows.reserve((rowBytes + 1) * picture.height());
    for (int y = 0; y < picture.height(); ++y) {
        rows.append('\0');  // filter type None
        rows.append(reinterpret_cast<const char*>(picture.constScanLine(y)), rowBytes);
    }
    // qCompress gives the zlib stream that IDAT holds, after four bytes of its own that give the size.
    const QByteArray deflated = qCompress(rows, 9).mid(4);
    // Width, height, 8 bits per sample, RGBA, deflate, adaptive filtering (each row's type byte), no interlace.
    const QByteArray header = BigEndian(static_cast<uint32_t>(picture.width())) +
                              BigEndian(static_cast<uint32_t>(picture.height())) +
                              QByteArray("\x08\x06\x00\x00\x00", 5);
    const QByteArray png =
        QByteArray("\x89PNG\r\n\x1a\n") + Chunk("IHDR", header) + Chunk("IDAT", deflated) + Chunk("IEND", QByteArray());

    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(png) != png.size()) {
        std::cerr << argv[2] << ": cannot write\n";
        return 1;
    }
    return 0;
}
