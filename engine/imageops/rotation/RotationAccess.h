// How the rotation reads single pixels of each layout and writes whole rows of it.
//
// Read(x, y) gives the samples of a pixel in one dword; y counts from the top. Background is what a
// pixel outside the source becomes, and Surround what it adds to a blend. WriteRow(row, next) fills a
// row, numbered as the target numbers it, with the Samples that next() yields from left to right.
#pragma once

#include "engine/imageops/rotation/RotationKernels.h"
#include "engine/kernels/Pixels.h"
#include "engine/palette/ColorQuantization.h"

namespace framclip {
namespace {

struct Sample {
    std::uint32_t Value;
    bool Inside;
};

// ---- RGB

// A pixel that is moved without being understood.
template <class Stored>
struct RawPixel {
    static constexpr int Bytes = sizeof(Stored);

    static std::uint32_t Load(const std::uint8_t* at, const Palette*) { return LoadAs<Stored>(at); }
    static void Store(std::uint8_t* at, std::uint32_t value) { StoreAs(at, static_cast<Stored>(value)); }
};

template <class Pixel>
class RgbAccess {
    static constexpr bool Indexed = std::is_same_v<Pixel, Rgb8>;

public:
    explicit RgbAccess(const RotationCall& call)
        : Surround(Pixel::Load(reinterpret_cast<const std::uint8_t*>(&call.Background), call.Source.Colors)),
          Background(Indexed ? call.Background : Surround),
          FSource(call.Source.InRowOrder(true)),
          FTarget(call.Target),
          FPaletteStore(call.PaletteStore) {}

    std::uint32_t Read(int x, int y) const {
        return Pixel::Load(FSource.Pixels.Row(y) + x * Pixel::Bytes, FSource.Colors);
    }

    void WriteRow(int row, auto next) const {
        std::uint8_t* to = FTarget.Pixels.Row(row);
        for (int left = FTarget.Width; left > 0; --left, to += Pixel::Bytes) {
            if constexpr (Indexed)
                *to = FPaletteStore->NearestColorIndex(next().Value);
            else
                Pixel::Store(to, next().Value);
        }
    }

    const std::uint32_t Surround;
    const std::uint32_t Background;

private:
    const ConstFrameView FSource;
    const FrameView FTarget;
    const TOctreePalette* const FPaletteStore;
};

// ---- YUV. A value has the bytes of a YUV colour: Y, 0, V, U.

constexpr std::uint32_t YuvValue(std::uint32_t y, std::uint32_t u, std::uint32_t v) {
    return y | v << 16 | u << 24;
}
constexpr std::uint8_t LumaOf(Sample sample) {
    return sample.Value & 0xFF;
}
constexpr std::uint8_t MeanU(Sample a, Sample b) {
    return ((a.Value >> 24) + (b.Value >> 24)) / 2;
}
constexpr std::uint8_t MeanV(Sample a, Sample b) {
    return ((a.Value >> 16 & 0xFF) + (b.Value >> 16 & 0xFF)) / 2;
}

// What a pair of pixels becomes when its second lies outside the source.
enum class CutPair { Mixed, Background };

template <class Order, CutPair Cut>
class Packed422Access {
public:
    explicit Packed422Access(const RotationCall& call)
        : Surround(call.Background),
          Background(call.Background),
          FSource(call.Source.InRowOrder(true)),
          FTarget(call.Target) {}

    std::uint32_t Read(int x, int y) const {
        const std::uint8_t* const row = FSource.Pixels.Row(y);
        const std::uint8_t* const pair = row + 4 * (x >> 1);
        return YuvValue(row[2 * x + Order::Y0], pair[Order::U], pair[Order::V]);
    }

    void WriteRow(int row, auto next) const {
        std::uint8_t* pair = FTarget.Pixels.Row(row);
        for (int left = FTarget.Width; left > 0; left -= 2, pair += 4) {
            Sample first = next();
            const Sample second = left > 1 ? next() : first;
            if (Cut == CutPair::Background && !second.Inside)
                first = second;
            pair[Order::Y0] = LumaOf(first);
            pair[Order::Y1] = LumaOf(second);
            pair[Order::U] = MeanU(first, second);
            pair[Order::V] = MeanV(first, second);
        }
    }

    const std::uint32_t Surround;
    const std::uint32_t Background;

private:
    const ConstFrameView FSource;
    const FrameView FTarget;
};

// ChromaStep is 1 for separate planes, and 2 for NV12, whose V follows its U.
template <int ChromaStep>
class Yuv420Access {
    static constexpr int FirstV = ChromaStep - 1;

public:
    explicit Yuv420Access(const RotationCall& call)
        : Surround(call.Background),
          Background(call.Background),
          FSource(call.Source),
          FTarget(call.Target) {}

    std::uint32_t Read(int x, int y) const {
        const int row = FSource.TopDown ? y : FSource.Height - 1 - y;
        const std::uint8_t luma = FSource.Pixels.Row(row)[x];
        // The last row of an odd height borrows the chroma of the row before, if there is one.
        const int chromaRow = (row == FSource.Height - 1 ? row - 1 : row) >> 1;
        if (chromaRow < 0)
            return YuvValue(luma, 128, 128);
        const int at = ChromaStep * (x >> 1);
        return YuvValue(luma, FSource.U.Row(chromaRow)[at], FSource.V.Row(chromaRow)[at + FirstV]);
    }

    // Of two rows that share their chroma, the second decides it.
    void WriteRow(int row, auto next) const {
        std::uint8_t* const luma = FTarget.Pixels.Row(row);
        for (int x = 0; x < FTarget.Width; x += 2) {
            const Sample first = next();
            Sample second = first;
            luma[x] = LumaOf(first);
            if (x + 1 < FTarget.Width) {
                second = next();
                luma[x + 1] = LumaOf(second);
            }
            if (row & 1) {
                const int at = ChromaStep * (x >> 1);
                FTarget.U.Row(row >> 1)[at] = MeanU(first, second);
                FTarget.V.Row(row >> 1)[at + FirstV] = MeanV(first, second);
            }
        }
    }

    const std::uint32_t Surround;
    const std::uint32_t Background;

private:
    const ConstFrameView FSource;
    const FrameView FTarget;
};

}  // namespace
}  // namespace framclip
