#include "map_geometry.h"

#include "split_mix.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace samplegen {

namespace {

constexpr int kFirstWiggle = 2;
constexpr int kLastWiggle = 40;

Point Turn(const LandShape& Shape, double X, double Y) {
    const double Angle = Shape.RotationDeg * std::numbers::pi / 180.0;
    const double Cos = std::cos(Angle);
    const double Sin = std::sin(Angle);
    return {Shape.Centre.X + X * Cos - Y * Sin, Shape.Centre.Y + X * Sin + Y * Cos};
}

double Cross(Point O, Point A, Point B) { return (A.X - O.X) * (B.Y - O.Y) - (A.Y - O.Y) * (B.X - O.X); }

// True when segments AB and CD touch or cross.
bool SegmentsMeet(Point A, Point B, Point C, Point D) {
    const double D1 = Cross(C, D, A);
    const double D2 = Cross(C, D, B);
    const double D3 = Cross(A, B, C);
    const double D4 = Cross(A, B, D);
    if (((D1 > 0 && D2 < 0) || (D1 < 0 && D2 > 0)) && ((D3 > 0 && D4 < 0) || (D3 < 0 && D4 > 0))) return true;
    auto OnSegment = [](Point P, Point Q, Point R) {
        return std::min(P.X, Q.X) <= R.X && R.X <= std::max(P.X, Q.X) && std::min(P.Y, Q.Y) <= R.Y &&
               R.Y <= std::max(P.Y, Q.Y);
    };
    return (D1 == 0 && OnSegment(C, D, A)) || (D2 == 0 && OnSegment(C, D, B)) || (D3 == 0 && OnSegment(A, B, C)) ||
           (D4 == 0 && OnSegment(A, B, D));
}

// Keeps the part of Shape where (P - Through) . Normal <= 0 (one pass of Sutherland-Hodgman).
Polygon ClipHalfPlane(const Polygon& Shape, Point Through, Point Normal) {
    auto Side = [&](Point P) { return (P.X - Through.X) * Normal.X + (P.Y - Through.Y) * Normal.Y; };
    Polygon Kept;
    for (std::size_t I = 0; I < Shape.size(); ++I) {
        const Point A = Shape[I];
        const Point B = Shape[(I + 1) % Shape.size()];
        const double SideA = Side(A);
        const double SideB = Side(B);
        if (SideA <= 0) Kept.push_back(A);
        if ((SideA < 0 && SideB > 0) || (SideA > 0 && SideB < 0)) {
            const double T = SideA / (SideA - SideB);
            Kept.push_back({A.X + T * (B.X - A.X), A.Y + T * (B.Y - A.Y)});
        }
    }
    return Kept;
}

bool BoxInside(const Polygon& Shape, Point Low, Point High) {
    const Point Corners[4] = {Low, {High.X, Low.Y}, High, {Low.X, High.Y}};
    for (const Point& Corner : Corners)
        if (!Contains(Shape, Corner)) return false;
    for (std::size_t I = 0; I < Shape.size(); ++I) {
        const Point A = Shape[I];
        const Point B = Shape[(I + 1) % Shape.size()];
        for (int Side = 0; Side < 4; ++Side)
            if (SegmentsMeet(A, B, Corners[Side], Corners[(Side + 1) % 4])) return false;
    }
    return true;
}

}  // namespace

Polygon LandOutline(const LandShape& Shape, int Samples, SplitMix64& Random) {
    std::vector<double> Phases;
    for (int K = kFirstWiggle; K <= kLastWiggle; ++K) Phases.push_back(Random.Unit() * 2 * std::numbers::pi);

    Polygon Coast;
    for (int I = 0; I < Samples; ++I) {
        const double T = 2 * std::numbers::pi * I / Samples;
        double Wiggle = 0;
        for (int K = kFirstWiggle; K <= kLastWiggle; ++K)
            Wiggle += std::pow(K, -1.25) * std::sin(K * T + Phases[K - kFirstWiggle]);
        const double Scale = 1 + Shape.Roughness * Wiggle;
        const double U = std::cos(T);
        const double V = std::sin(T) * (1 - Shape.Taper * U) * Scale;
        Coast.push_back(Turn(Shape, U * Shape.HalfLength * Scale, (V + Shape.Bend * U * U) * Shape.HalfWidth));
    }
    return Coast;
}

Point LandPoint(const LandShape& Shape, double U, double V) {
    return Turn(Shape, U * Shape.HalfLength, (V * (1 - Shape.Taper * U) + Shape.Bend * U * U) * Shape.HalfWidth);
}

Polygon VoronoiCell(const Polygon& Land, const std::vector<Point>& Seeds, std::size_t Own) {
    Polygon Cell = Land;
    const Point Mine = Seeds.at(Own);
    for (std::size_t Other = 0; Other < Seeds.size() && !Cell.empty(); ++Other) {
        if (Other == Own) continue;
        const Point Theirs = Seeds[Other];
        const Point Middle{(Mine.X + Theirs.X) / 2, (Mine.Y + Theirs.Y) / 2};
        Cell = ClipHalfPlane(Cell, Middle, {Theirs.X - Mine.X, Theirs.Y - Mine.Y});
    }
    return Cell;
}

Point Centroid(const Polygon& Shape) {
    double Twice = 0;
    double X = 0;
    double Y = 0;
    for (std::size_t I = 0; I < Shape.size(); ++I) {
        const Point A = Shape[I];
        const Point B = Shape[(I + 1) % Shape.size()];
        const double Step = A.X * B.Y - B.X * A.Y;
        Twice += Step;
        X += (A.X + B.X) * Step;
        Y += (A.Y + B.Y) * Step;
    }
    if (Twice == 0) throw std::invalid_argument("Centroid: the polygon has no area");
    return {X / (3 * Twice), Y / (3 * Twice)};
}

bool Contains(const Polygon& Shape, Point Where) {
    bool Inside = false;
    for (std::size_t I = 0, J = Shape.size() - 1; I < Shape.size(); J = I++) {
        const Point A = Shape[I];
        const Point B = Shape[J];
        if ((A.Y > Where.Y) != (B.Y > Where.Y) && Where.X < (B.X - A.X) * (Where.Y - A.Y) / (B.Y - A.Y) + A.X)
            Inside = !Inside;
    }
    return Inside;
}

std::optional<Point> FitBox(const Polygon& Shape, double Width, double Height, double Margin) {
    const Point Middle = Centroid(Shape);
    double Left = Shape.front().X, Right = Left, Top = Shape.front().Y, Bottom = Top;
    for (const Point& P : Shape) {
        Left = std::min(Left, P.X);
        Right = std::max(Right, P.X);
        Top = std::min(Top, P.Y);
        Bottom = std::max(Bottom, P.Y);
    }
    const double HalfW = Width / 2 + Margin;
    const double HalfH = Height / 2 + Margin;
    std::optional<Point> Best;
    double BestDistance = 0;
    for (double Y = std::floor(Top + HalfH); Y <= Bottom - HalfH; Y += 1) {
        for (double X = std::floor(Left + HalfW); X <= Right - HalfW; X += 1) {
            const double Distance = std::hypot(X - Middle.X, Y - Middle.Y);
            if (Best && Distance >= BestDistance) continue;
            if (!BoxInside(Shape, {X - HalfW, Y - HalfH}, {X + HalfW, Y + HalfH})) continue;
            Best = Point{X, Y};
            BestDistance = Distance;
        }
    }
    return Best;
}

}  // namespace samplegen
