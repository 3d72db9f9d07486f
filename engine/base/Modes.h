// The modes that trade quality for speed. Their numbers are stored in the registry.
#pragma once

#include <cstdint>

namespace framclip {

enum class QualityLevel : std::uint8_t { Fast, High };

// For RGB555 and RGB565 output.
enum class DitheringType : std::uint8_t { None, Ordered, FloydSteinberg };
enum class OrderedDitherMatrix : std::uint8_t { Bayer4x4, Bayer8x8 };

// For RGB8 output. "Nearest" builds an octree palette from each frame; "Palette" is the system's
// halftone palette.
enum class QuantizationType : std::uint8_t {
    Nearest,
    Palette,
    DitheredNearest,
    DitheredPalette,
    FastDitheredNearest,
    FastDitheredPalette,
};

constexpr bool UsesHalftonePalette(QuantizationType type) {
    return type == QuantizationType::Palette || type == QuantizationType::DitheredPalette ||
           type == QuantizationType::FastDitheredPalette;
}

enum class ResizeMethod : std::uint8_t {
    None,
    GDI,
    GDIPlus,
    DirectDrawVideoMemory,
    DirectDrawSystemMemory,
    Fast,
    FastBilinear,
    NearestNeighbor,  // The first of the twenty resampling filters.
    BiLinear,
    Spline,
    Hermite,
    Bell,
    Cosine,
    Bicubic,
    Gaussian,
    Blackman,
    Hann,
    Hamming,
    Sinsh,
    Quadratic,
    QuadraticBSpline,
    CubicConvolution,
    CatmullRom,
    Mitchell,
    Lanczos,
    Lanczos3,
    Lanczos8,  // The last of them.
    IntegerZoom,
};

// These draw on a 32-bit bitmap with the system's graphics.
constexpr bool IsSystemMethod(ResizeMethod method) {
    return method >= ResizeMethod::GDI && method <= ResizeMethod::DirectDrawSystemMemory;
}

}  // namespace framclip
