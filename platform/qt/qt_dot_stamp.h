// Round dots drawn with a plain loop over the pixels they cover, for maps of many thousand places. Each dot notes how
// much of each pixel it covers, the most of any dot kept, and the colour is then blended once by that cover: dots
// that overlap look as one shape, whatever their order. With one QPainter call a dot, an antialiased stroke each, the
// world's 148,038 places without a map were shown in 385 ms, against 137 ms for the same places with the countries'
// map; with these, and their projection's registers cleared (place_dots.cpp), in 156 ms (medians of 31 launches in
// turn, offscreen, release build, load 3). BM_Startup world_map_vs_places, norvanta-bench-processes, measures it.
#pragma once

#include <QColor>
#include <QImage>

#include <cstdint>
#include <vector>

namespace norvanta::qt {

class DotStamp {
public:
    // Dots diameter device pixels across (above 0), antialiased, in an area of width by height device pixels.
    DotStamp(int width, int height, double diameter);

    // A dot centred at x, y, in device pixels from the area's top left corner, with its centre rounded to a quarter
    // of a pixel; of a dot partly outside the area, the part inside; nothing for one wholly outside, or at a NaN.
    void At(double x, double y);
    // Blends colour over image where the dots cover it. Throws std::invalid_argument unless image is
    // QImage::Format_ARGB32_Premultiplied of the area's size.
    void PaintInto(QImage& image, const QColor& colour) const;

private:
    // Where a dot's centre may lie within a pixel, across and down: quarters.
    static constexpr int kSteps = 4;
    // A dot that lies wholly inside the area and is no more pixels across than this is stamped a line at a time, as
    // a vector of that many bytes (the compiler's vector extension, one instruction on SSE2 and NEON): the world's
    // 148,038 dots in 24.0 M instructions instead of 63.5 M a byte at a time (callgrind, the first frame).
    static constexpr int kVectorBytes = 16;
    using Bytes = std::uint8_t __attribute__((vector_size(kVectorBytes)));

    int mWidth;
    int mHeight;
    double mReach;  // from a dot's centre to the farthest point it covers, and half a pixel more
    int mSide;      // pixels across a stamp
    int mLine;      // bytes a line of a stamp takes, mSide and 0s up to kVectorBytes
    // For each of kSteps * kSteps places of a centre in its pixel, the cover of a stamp's pixels, 0 to 255, line by
    // line.
    std::vector<std::uint8_t> mStamps;
    // Of each pixel of the area, line by line, and kVectorBytes of 0 after them, which a stamp's last line may reach.
    std::vector<std::uint8_t> mCover;
};

}  // namespace norvanta::qt
