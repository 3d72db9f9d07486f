// Pictures as the eye sees them, whatever their format: BT.601 in floating point, apart from the engine.
#pragma once

#include <functional>

#include "tests/support/TestFrame.h"

namespace framclip::test {

// Each 0 to 255.
struct Color {
    float R, G, B;
};

// The colour at a pixel, counted from the top left.
using Scene = std::function<Color(int x, int y)>;

// Red rises to the right and green downwards, blue falls both ways; `u` and `v` run from 0 to 1.
Color Ramp(float u, float v);
// The most that a channel of Ramp changes from one edge to the other.
inline constexpr float RampRise = 160;

// A chroma sample takes the colour of its first pixel. RGB8 gets a palette of 8 × 8 × 4 levels.
void Paint(TestFrame& frame, const Scene& scene);

// Of the worst channel of each pixel.
struct Deviation {
    float Mean = 0;
    float Largest = 0;
};
Deviation DeviationFrom(const ConstFrameView& frame, const Scene& scene);

// How far a stored colour may lie from the painted one.
float Coarseness(FormatCode format);

// Whether `picture` shows `card` away from its outlines, whose colour a conversion blurs: every pixel whose
// neighbours out to `reach` all share its samples differs from it by less than `tolerance` in each of the
// first three.
bool LooksLike(const ConstFrameView& picture, const ConstFrameView& card, int reach, int tolerance);

}  // namespace framclip::test
