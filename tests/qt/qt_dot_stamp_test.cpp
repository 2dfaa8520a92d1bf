// Dots stamped into an image look as the painter's antialiased discs do, wherever they fall within a pixel; a dot over
// the image's edge covers only the pixels inside it; dots that overlap look as one shape.
#include "platform/qt/qt_dot_stamp.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace {

constexpr int kSide = 16;

QImage White(int side = kSide) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// An image side pixels across with dots of diameter pixels across in colour at each of centres.
QImage Stamped(std::initializer_list<std::pair<double, double>> centres, const QColor& colour, double diameter,
               int side = kSide) {
    QImage image = White(side);
    norvanta::qt::DotStamp stamp(side, side, diameter);
    for (const auto& [x, y] : centres) stamp.At(x, y);
    stamp.PaintInto(image, colour);
    return image;
}

// The largest difference of a colour's channel between two images of the same size.
int LargestDifference(const QImage& one, const QImage& other) {
    int largest = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y), b = other.pixel(x, y);
            for (int shift : {0, 8, 16, 24})
                largest = std::max(largest, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
        }
    return largest;
}

// How much darker than white the image is: the ink of what is drawn.
double Ink(const QImage& image) {
    double ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += 255 - qGreen(image.pixel(x, y));
    return ink;
}

// As the painter's disc, pixel by pixel, and with the disc's area of ink (the painter's antialiasing gives a little
// less than the area): near the right and lower edges too, and larger than a line stamped at once.
TEST(DotStamp, DrawsTheDiscAPainterDrawsWhereverItsCentreFalls) {
    const QColor colour(30, 60, 200);
    const struct {
        double x, y, diameter;
    } dots[] = {{8, 8, 3},       {8.5, 8.5, 3},    {7.3, 8.8, 3},  {8.1, 7.6, 5},   {8.5, 8.5, 6},
                {7.75, 7.25, 1}, {8.9, 8.2, 3.75}, {12.5, 8.5, 3}, {13.6, 13.4, 3}, {8, 8, 15}};
    for (const auto& dot : dots) {
        SCOPED_TRACE(::testing::Message() << dot.x << ", " << dot.y << " across " << dot.diameter);
        const QImage stamped = Stamped({{dot.x, dot.y}}, colour, dot.diameter);
        QImage painted = White();
        QPainter painter(&painted);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QPointF(dot.x, dot.y), dot.diameter / 2, dot.diameter / 2);
        painter.end();
        EXPECT_LE(LargestDifference(stamped, painted), 64);  // the centre taken to a quarter of a pixel
        // To a twentieth, or a tenth of a pixel for the smallest dots.
        const double area = std::numbers::pi * dot.diameter * dot.diameter / 4;
        EXPECT_NEAR(Ink(stamped) / (255 - colour.green()), area, std::max(area / 20, 0.1));
    }
}

// The part inside of what the dot is in an image larger on every side.
TEST(DotStamp, ADotOverTheEdgeIsThePartOfItInside) {
    const QColor colour(30, 60, 200);
    const struct {
        double x, y, diameter;
    } dots[] = {{0, 0, 5}, {15.9, 8, 5}, {-1.5, 8.2, 5}, {8, 16.4, 3}, {16.9, -0.7, 3}, {3.3, 15.62, 3.75}};
    for (const auto& dot : dots) {
        SCOPED_TRACE(::testing::Message() << dot.x << ", " << dot.y << " across " << dot.diameter);
        const QImage whole = Stamped({{dot.x + kSide, dot.y + kSide}}, colour, dot.diameter, 3 * kSide);
        const QImage inside = Stamped({{dot.x, dot.y}}, colour, dot.diameter);
        EXPECT_EQ(inside, whole.copy(kSide, kSide, kSide, kSide));
        EXPECT_GT(Ink(inside), 0);
    }
}

TEST(DotStamp, IsTheColourInTheMiddleAndCoversNothingFarOrOffTheImage) {
    const QColor colour(200, 40, 10);
    const QImage one = Stamped({{4.3, 4.6}}, colour, 3);
    EXPECT_EQ(one.pixelColor(4, 4), colour);
    EXPECT_EQ(one.pixelColor(7, 4), QColor(Qt::white));
    EXPECT_EQ(one.pixelColor(4, 1), QColor(Qt::white));

    // Dots wholly outside, or at no number, add nothing.
    EXPECT_EQ(Stamped({{4.3, 4.6}, {-3, 4}, {4, 19}, {NAN, 4}, {4, -1e300}, {1e300, NAN}}, colour, 3), one);
    // A dot again, or one a little beside it, adds no more ink where they overlap than the larger cover.
    EXPECT_EQ(Stamped({{4.3, 4.6}, {4.3, 4.6}}, colour, 3), one);
    const QImage beside = Stamped({{4.3, 4.6}, {5.3, 4.6}}, colour, 3);
    EXPECT_EQ(beside.pixelColor(4, 4), colour);
    EXPECT_EQ(beside.pixelColor(5, 4), colour);
    EXPECT_LT(Ink(beside), 2 * Ink(one));

    QImage opaque(kSide, kSide, QImage::Format_RGB32);
    EXPECT_THROW(norvanta::qt::DotStamp(kSide, kSide, 3).PaintInto(opaque, colour), std::invalid_argument);
    QImage smaller(kSide - 1, kSide, QImage::Format_ARGB32_Premultiplied);
    EXPECT_THROW(norvanta::qt::DotStamp(kSide, kSide, 3).PaintInto(smaller, colour), std::invalid_argument);
    EXPECT_THROW(norvanta::qt::DotStamp(kSide, kSide, 0), std::invalid_argument);
}

}  // namespace
