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

uint32_t Crc32(const QByteArray& Bytes)
{
    static const std::array<uint32_t, 256> Table = [] {
        std::array<uint32_t, 256> Entries{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            Entries[n] = c;
        }
        return Entries;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (const char Byte : Bytes)
        c = Table[(c ^ static_cast<uint8_t>(Byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

QByteArray BigEndian(uint32_t Value)
{
    const char Bytes[4] = {static_cast<char>(Value >> 24), static_cast<char>(Value >> 16),
                           static_cast<char>(Value >> 8), static_cast<char>(Value)};
    return QByteArray(Bytes, 4);
}

// One chunk: its length, its type and data, and the CRC of those two.
QByteArray Chunk(const char* Type, const QByteArray& Data)
{
    const QByteArray Body = QByteArray(Type) + Data;
    return BigEndian(static_cast<uint32_t>(Data.size())) + Body + BigEndian(Crc32(Body));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: norvanta-repack-png IN OUT\n";
        return 2;
    }
    const QImage Picture = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGBA8888);
    if (Picture.isNull()) {
        std::cerr << argv[1] << ": not a picture that can be read\n";
        return 1;
    }
    const auto RowBytes = static_cast<qsizetype>(Picture.width()) * 4;
    QByteArray Rows;
    Rows.reserve((RowBytes + 1) * Picture.height());
    for (int y = 0; y < Picture.height(); ++y) {
        Rows.append('\0');  // filter type None
        Rows.append(reinterpret_cast<const char*>(Picture.constScanLine(y)), RowBytes);
    }
    // qCompress gives the zlib stream that IDAT holds, after four bytes of its own that give the size.
    const QByteArray Deflated = qCompress(Rows, 9).mid(4);
    // Width, height, 8 bits per sample, RGBA, deflate, adaptive filtering (each row's type byte), no interlace.
    const QByteArray Header = BigEndian(static_cast<uint32_t>(Picture.width())) +
                              BigEndian(static_cast<uint32_t>(Picture.height())) + QByteArray("\x08\x06\x00\x00\x00", 5);
    const QByteArray Png = QByteArray("\x89PNG\r\n\x1a\n") + Chunk("IHDR", Header) + Chunk("IDAT", Deflated) +
                           Chunk("IEND", QByteArray());

    QFile Out(QString::fromLocal8Bit(argv[2]));
    if (!Out.open(QIODevice::WriteOnly) || Out.write(Png) != Png.size()) {
        std::cerr << argv[2] << ": cannot write\n";
        return 1;
    }
    return 0;
}
