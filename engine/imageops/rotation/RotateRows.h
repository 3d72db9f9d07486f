// The rotation's one loop, over a layout's access and a way to sample the source.
#pragma once

#include "engine/imageops/rotation/RotationAccess.h"
#include "engine/kernels/BilinearWeights.h"

namespace framclip {
namespace {

// Takes the one source pixel that the position falls in.
struct Nearest {
    static constexpr int FirstColumn = 0;

    static Sample At(SourcePosition at, const auto& access, Size source) {
        const int x = at.X >> 16;
        const int y = at.Y >> 16;
        // No test for negative values is needed: a position left of or above the source has
        // wrapped, so that -1 >> 16 reads as 65535 and fails the comparison.
        if (x < source.Width && y < source.Height)
            return {access.Read(x, y), true};
        return {access.Background, false};
    }
    static void Finish() {}
};

// Blends the source with its surround, so that the edges fade out. An Inset of 1 leaves the source's top
// row and right column out.
template <class Blend, int Inset = 0>
struct Bilinear {
    static constexpr int FirstColumn = 1;

    static Sample At(SourcePosition at, const auto& access, Size source) {
        const int width = source.Width - Inset;
        const int height = source.Height - Inset;
        const int right = at.X >> 16;
        const int bottom = at.Y >> 16;
        // In a width of 10, right runs from 0 to 10. At 0 the left corners are surround, at 10 the
        // right ones are, and 11 or a wrapped position is outside.
        if (right > width || bottom > height)
            return {access.Background, false};

        const auto read = [&](int x, int y) { return access.Read(x, y + Inset); };
        const auto readOrSurround = [&](int x, int y) {
            return x >= 0 && x < width && y >= 0 && y < height ? read(x, y) : access.Surround;
        };
        const auto around = [=](auto pixel) {
            return Corners{pixel(right - 1, bottom - 1), pixel(right, bottom - 1), pixel(right - 1, bottom),
                           pixel(right, bottom)};
        };
        // Only these positions have a corner outside, so all others can skip the four range tests.
        const bool onEdge = right == 0 || right == width || bottom == 0 || bottom == height;
        // A sample that is partly surround still counts as inside.
        return {Blend::Of(onEdge ? around(readOrSurround) : around(read), WeightsAt(at.X, at.Y)), true};
    }
    static void Finish() { Blend::Finish(); }
};

// Each row starts from its own mapping, so the bands need nothing from each other. Flattening
// inlines the access and the sampler into the pixel loop.
template <class Access, class Sampler>
[[gnu::flatten]] void RotateRows(const RotationCall& call, Band band) {
    const Access access(call);
    const Size source{call.Source.Width, call.Source.Height};
    const Size target{call.Target.Width, call.Target.Height};
    const Turn turn = call.Angle;
    for (int row = band.First; row < band.First + band.Count; ++row) {
        // Rows are numbered as stored, but the mapping counts from the top: row 0 of a bottom-up
        // target 100 high is y 99.
        const int y = call.Target.TopDown ? row : target.Height - 1 - row;
        SourcePosition at = InverseMapping(source, target, turn, Sampler::FirstColumn, y);
        // WriteRow must call this exactly once per pixel from left to right, because each call
        // moves the position on.
        access.WriteRow(row, [&] {
            const Sample sample = Sampler::At(at, access, source);
            // One column adds exactly the cosine and sine to the mapped position, so no error
            // builds up along the row. Negative steps work through unsigned wrapping.
            at.X += turn.RotationCos;
            at.Y += turn.RotationSin;
            return sample;
        });
    }
    Sampler::Finish();
}

}  // namespace
}  // namespace framclip
