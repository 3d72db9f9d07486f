/*
 * Turns an angle into a fixed-point cosine and sine, and derives from them the size of the target,
 * the source position of a target pixel and the places of the source's corners. Floating point
 * appears only in Turn::ByDegrees; the rest is 64-bit integer arithmetic. InverseMapping goes from
 * target to source and RotationPoints the other way, so their sine terms have opposite signs.
 */
#include "engine/imageops/rotation/RotationGeometry.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

// Offsets from a picture's middle are counted in half pixels here, which makes them whole at any size.

namespace framclip {

Turn Turn::ByDegrees(double degrees) {
    if (!std::isfinite(degrees))
        throw std::invalid_argument("The angle is not a number of degrees");
    // long double is one type with and without SSE, so every build rounds alike.
    const long double radians = std::fmod(degrees, 360.0L) * std::numbers::pi_v<long double> / 180;
    // Rounding makes right angles exact: 90 degrees gives 0 and 65536.
    return {static_cast<int>(std::lround(One * std::cos(radians))),
            static_cast<int>(std::lround(One * std::sin(radians)))};
}

Size RotatedSize(Size source, Turn turn) {
    const auto extent = [turn](std::int64_t along, std::int64_t across) {
        // Absolute values make all quadrants alike. For 100x50 at 30 degrees the width is 100 *
        // 56756 + 50 * 32768 = 7314000, or 111.6 pixels, which rounds up to 112.
        const std::int64_t exact = along * std::abs(turn.RotationCos) + across * std::abs(turn.RotationSin);
        return static_cast<int>((exact + Turn::One - 1) / Turn::One);
    };
    return {extent(source.Width, source.Height), extent(source.Height, source.Width)};
}

SourcePosition InverseMapping(Size source, Size target, Turn turn, int column, int row) {
    const std::int64_t u = 2 * column + 1 - target.Width;
    const std::int64_t t = 2 * row + 1 - target.Height;
    const auto place = [](std::int64_t offset, std::int64_t side) {
        // The sum is in half pixels, hence the shift. The -1 gives a position exactly between two
        // pixels to the lower one: unturned, column 0 of 4 becomes 32767, just under half a pixel.
        return static_cast<std::uint32_t>((side * Turn::One + offset - 1) >> 1);
    };
    return {place(turn.RotationCos * u - turn.RotationSin * t, source.Width),
            place(turn.RotationSin * u + turn.RotationCos * t, source.Height)};
}

std::array<Point, 3> RotationPoints(Size source, Size target, Turn turn) {
    const auto nearest = [](std::int64_t offset, std::int64_t side) {
        // The added 1 is half a pixel, so the shift rounds to nearest. Turning 100x50 by 90
        // degrees into 50x100 takes the upper left corner to (0, 100).
        return static_cast<int>(((side + 1) * Turn::One + offset) >> 17);
    };
    const auto corner = [&](std::int64_t u, std::int64_t t) {
        return Point{nearest(turn.RotationCos * u + turn.RotationSin * t, target.Width),
                     nearest(turn.RotationCos * t - turn.RotationSin * u, target.Height)};
    };
    return {corner(-source.Width, -source.Height), corner(source.Width, -source.Height),
            corner(-source.Width, source.Height)};
}

}  // namespace framclip
