// A 32-bit picture as plain numbers, and textbook error diffusion to compare the kernels with.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "tests/support/TestFrame.h"

namespace framclip::test {

// Rows of pixels, in the order of the view that they came from.
using Canvas = std::vector<std::vector<std::uint32_t>>;

inline Canvas CanvasOf(const ConstFrameView& frame) {
    const int bytes = Describe(frame.Format).BytesPerPixel;
    Canvas canvas(frame.Height, std::vector<std::uint32_t>(frame.Width));
    for (int y = 0; y < frame.Height; ++y) {
        for (int x = 0; x < frame.Width; ++x)
            std::memcpy(&canvas[y][x], frame.Pixels.Row(y) + bytes * x, bytes);
    }
    return canvas;
}

inline TestFrame FrameOf(const Canvas& canvas) {
    TestFrame frame({FormatCode::RGB32, int(canvas[0].size()), int(canvas.size())});
    for (int y = 0; const auto& row : canvas)
        std::memcpy(frame.View().Pixels.Row(y++), row.data(), 4 * row.size());
    return frame;
}

// 0 is blue, 1 green and 2 red.
inline int Channel(std::uint32_t pixel, int channel) {
    return pixel >> 8 * channel & 0xFF;
}

inline void AddToChannel(std::uint32_t& pixel, int channel, int amount) {
    const int old = Channel(pixel, channel);
    pixel += std::uint32_t(std::clamp(old + amount, 0, 255) - old) << 8 * channel;
}

inline int Sixteenths(int count, int error, bool roundDown) {
    const double share = count * error / 16.0;
    return int(roundDown ? std::floor(share) : std::nearbyint(share));
}

// For the neighbours to the right, below left, below and below right.
using Shares = std::array<int, 4>;

// `errorsOf(pixel)` may change the pixel and gives three errors; `sharesOf(error)` splits one.
void Diffuse(Canvas& canvas, auto errorsOf, auto sharesOf) {
    constexpr int Offsets[4][2] = {{1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    for (int y = int(canvas.size()) - 1; y >= 0; --y) {
        for (int x = 0; x < std::ssize(canvas[y]); ++x) {
            const std::array<int, 3> errors = errorsOf(canvas[y][x]);
            for (int neighbour = 0; const auto& [dx, dy] : Offsets) {
                if (y + dy >= 0 && x + dx >= 0 && x + dx < std::ssize(canvas[y])) {
                    for (const int c : {0, 1, 2})
                        AddToChannel(canvas[y + dy][x + dx], c, sharesOf(errors[c])[neighbour]);
                }
                ++neighbour;
            }
        }
    }
}

}  // namespace framclip::test
