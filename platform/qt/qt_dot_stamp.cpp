#include "platform/qt/qt_dot_stamp.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <stdexcept>

namespace norvanta::qt {

namespace {

// source over destination, both premultiplied, with weight parts of 256 of the source: two channels at a time.
QRgb Blend(QRgb source, QRgb destination, std::uint32_t weight) {
    const std::uint32_t rest = 256 - weight;
    const std::uint32_t redBlue = (((source & 0xff00ff) * weight + (destination & 0xff00ff) * rest) >> 8) & 0xff00ff;
    const std::uint32_t alphaGreen =
        (((source >> 8) & 0xff00ff) * weight + ((destination >> 8) & 0xff00ff) * rest) & 0xff00ff00;
    return alphaGreen | redBlue;
}

}  // namespace

// A pixel's cover is the part of it within the dot, as kSamples by kSamples points spread over it find it: the
// area a painter's antialiasing gives a disc. A stamp's top left pixel is the one that holds the point reach above and
// left of the centre.
DotStamp::DotStamp(int width, int height, double diameter)
    : mWidth(std::max(width, 0)),
      mHeight(std::max(height, 0)),
      mReach(diameter / 2 + 0.5),
      mSide(static_cast<int>(std::ceil(2 * mReach)) + 1),
      mLine(std::max(mSide, kVectorBytes)),
      mStamps(static_cast<std::size_t>(kSteps * kSteps * mSide * mLine)),
      mCover(static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight) + kVectorBytes) {
    if (!(diameter > 0)) throw std::invalid_argument("a dot is more than no pixels across");
    constexpr int kSamples = 8;
    const double radius = diameter / 2;
    std::uint8_t* cover = mStamps.data();
    for (int down = 0; down < kSteps; ++down)
        for (int across = 0; across < kSteps; ++across) {
            const double centreX = mReach + static_cast<double>(across) / kSteps;
            const double centreY = mReach + static_cast<double>(down) / kSteps;
            for (int row = 0; row < mSide; ++row, cover += mLine - mSide)
                for (int column = 0; column < mSide; ++column) {
                    int inside = 0;
                    for (int sampleY = 0; sampleY < kSamples; ++sampleY)
                        for (int sampleX = 0; sampleX < kSamples; ++sampleX) {
                            const double dx = column + (sampleX + 0.5) / kSamples - centreX;
                            const double dy = row + (sampleY + 0.5) / kSamples - centreY;
                            if (dx * dx + dy * dy <= radius * radius) ++inside;
                        }
                    *cover++ =
                        static_cast<std::uint8_t>((inside * 255 + kSamples * kSamples / 2) / (kSamples * kSamples));
                }
        }
}

// The corner's place in quarters of a pixel, rounded to the nearest, then its pixel and its quarter within. Past the
// check, x - reach is above -2 * reach, so that kBias quarters make it positive and a cast rounds it down: with
// std::floor and std::lround, calls to the C library here, the world's 148,038 dots took 76.9 M instructions, 63.5 M
// now (callgrind, the first frame).
void DotStamp::At(double x, double y) {
    if (!(x > -mReach && y > -mReach && x < mWidth + mReach && y < mHeight + mReach)) return;
    constexpr int kBias = kSteps << 20;
    const int cornerX = static_cast<int>((x - mReach) * kSteps + 0.5 + kBias);
    const int cornerY = static_cast<int>((y - mReach) * kSteps + 0.5 + kBias);
    const int left = cornerX / kSteps - kBias / kSteps, across = cornerX % kSteps;
    const int top = cornerY / kSteps - kBias / kSteps, down = cornerY % kSteps;
    const std::uint8_t* stamp = mStamps.data() + static_cast<std::ptrdiff_t>((down * kSteps + across) * mSide * mLine);
    if (left >= 0 && top >= 0 && left + mSide <= mWidth && top + mSide <= mHeight && mSide <= kVectorBytes) {
        // A line of the stamp at once; the bytes past its side are 0 and leave the pixels after it as they are,
        // those past the last line of the area included.
        for (int row = 0; row < mSide; ++row) {
            std::uint8_t* line = mCover.data() + static_cast<std::ptrdiff_t>(top + row) * mWidth + left;
            Bytes cover, stamped;
            std::memcpy(&cover, line, kVectorBytes);
            std::memcpy(&stamped, stamp + static_cast<std::ptrdiff_t>(row) * mLine, kVectorBytes);
            cover = cover > stamped ? cover : stamped;
            std::memcpy(line, &cover, kVectorBytes);
        }
        return;
    }
    const int firstColumn = std::max(0, -left), endColumn = std::min(mSide, mWidth - left);
    const int firstRow = std::max(0, -top), endRow = std::min(mSide, mHeight - top);
    for (int row = firstRow; row < endRow; ++row) {
        std::uint8_t* line = mCover.data() + static_cast<std::ptrdiff_t>(top + row) * mWidth;
        const std::uint8_t* stampLine = stamp + static_cast<std::ptrdiff_t>(row) * mLine;
        for (int column = firstColumn; column < endColumn; ++column)
            line[left + column] = std::max(line[left + column], stampLine[column]);
    }
}

void DotStamp::PaintInto(QImage& image, const QColor& colour) const {
    if (image.format() != QImage::Format_ARGB32_Premultiplied || image.width() != mWidth || image.height() != mHeight)
        throw std::invalid_argument("dots are painted into a premultiplied ARGB32 image of their area's size");
    const QRgb source = qPremultiply(colour.rgba());
    const std::uint8_t* cover = mCover.data();
    for (int row = 0; row < mHeight; ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int column = 0; column < mWidth; ++column, ++cover)
            if (*cover != 0) line[column] = Blend(source, line[column], *cover + (*cover >> 7));
    }
}

}  // namespace norvanta::qt
