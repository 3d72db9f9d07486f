// What happens to every frame: cut, resized and converted from one buffer into another.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "engine/QozCSConverter.h"
#include "filter/core/CropGeometry.h"

namespace framclip {

struct PipelineSetup {
    FramclipperSettings Settings;
    VideoFormat Input;
    VideoFormat Output;
    CropGeometry Geometry;  // Computed for Input's shape.
};

// The settings that take effect with the very next frame.
struct FrameModes {
    DitheringType Dithering = DitheringType::None;
    QuantizationType Quantization = QuantizationType::Nearest;
};

// Belongs to the streaming thread. Cuts and flips are views, so a picture is written once by each resize
// and once on its way into the output; a cut is copied only to put it on a 16-byte boundary, and the bitmap
// road also writes the picture into its RGB32 bitmap.
class FramePipeline {
public:
    explicit FramePipeline(const Machine& machine = {});

    // After this has thrown there are no frames until it has succeeded.
    void ApplySettings(const PipelineSetup& setup);

    // Writes the output's picture, and nothing else of either buffer. False, with nothing written, when a
    // buffer is shorter than its frame or no settings are applied. Throws when a stage fails.
    bool ProcessFrame(std::span<const std::uint8_t> input, std::span<std::uint8_t> output, FrameModes modes);

    // The length of an output frame.
    std::size_t OutputSize() const { return FOutput.Layout.ImageSize(); }
    // What the indices of the last frame mean; null unless the output is RGB8.
    const Palette* OutputPalette() const;
    // Whether RGB8 output goes through the quantizer, or keeps the input's indices.
    bool Quantizes() const { return FRoad == Road::Bitmap || FInput.Layout.Format != FormatCode::RGB8; }

    // Ends the worker threads until a frame needs them again.
    void StopThreads();

private:
    enum class Road {
        Frame,   // The picture stays in its own format until the last step.
        Bitmap,  // A system resizer needs it as a 32-bit bitmap.
    };

    std::array<TRGBColorSpace*, 7> Converters();
    void PlanWindows();
    Rect PlanWorkWindow() const;
    Rect PlanCropWindow(const Rect& work) const;
    Rect PlanVisibleWindow(const Rect& crop) const;
    void FrameRoad(const ConstFrameView& frame, const FrameView& target);
    void BitmapRoad(const ConstFrameView& frame, const FrameView& target);

    TRGBColorSpace FSourceColorSpace;  // Cuts the picture from the input frame for a resize.
    TRGBColorSpace FPARColorSpace;     // Makes the pixels square.
    TRGBColorSpace FCropColorSpace;    // Cuts the margins before the resize to the screen.
    TRGBColorSpace FScreenColorSpace;  // Resizes to the screen.
    TRGBColorSpace FInputColorSpace;   // Copies or converts the finished picture from the input's format.
    TRGBColorSpace FBitmapColorSpace;  // Copies the work bitmap into a 32-bit output.
    TRGBColorSpace FOutputColorSpace;  // Converts it into any other.
    std::optional<TBitmap> FWorkBitmap;

    bool FApplied = false;
    VideoFormat FInput;
    VideoFormat FOutput;
    CropGeometry FGeometry;
    Road FRoad = Road::Frame;
    Rect FWorkWindow;     // Of the input frame.
    Rect FCropWindow;     // Of the picture with square pixels.
    Rect FVisibleWindow;  // Of the last stage's picture: what goes to the top left of the output.
};

}  // namespace framclip
