// Where a rotation takes each pixel. Coordinates count from the top left of a picture, whatever its row
// order, and the middle of the source lands on the middle of the target.
#pragma once

#include <array>
#include <cstdint>

#include "engine/base/Geometry.h"

namespace framclip {

// An angle, anticlockwise, in 16.16 fixed point.
struct Turn {
    static constexpr int One = 1 << 16;

    int RotationCos = One;
    int RotationSin = 0;

    // Throws std::invalid_argument unless the angle is finite.
    static Turn ByDegrees(double degrees);
};

// The smallest target that shows all of the source.
Size RotatedSize(Size source, Turn turn);

// In 16.16 fixed point. It wraps, so that a place left of or above the source reads as one far beyond it.
struct SourcePosition {
    std::uint32_t X;
    std::uint32_t Y;
};

// The source position of the centre of a target pixel. The next column's lies (cos, sin) further.
SourcePosition InverseMapping(Size source, Size target, Turn turn, int column, int row);

struct Point {
    int X;
    int Y;

    bool operator==(const Point&) const = default;
};

// Where the source's upper left, upper right and lower left corners lie in the target.
std::array<Point, 3> RotationPoints(Size source, Size target, Turn turn);

}  // namespace framclip
