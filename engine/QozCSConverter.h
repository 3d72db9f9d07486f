// The converter: the engine as its callers see it.
#pragma once

#include <memory>
#include <optional>

#include "engine/Conversion.h"
#include "engine/FrameBinding.h"
#include "engine/base/Buffer.h"
#include "engine/base/Execution.h"
#include "engine/base/WorkerPool.h"
#include "engine/imageops/effects/Effect.h"
#include "engine/imageops/rotation/Rotation.h"
#include "engine/palette/ColorQuantization.h"
#include "engine/resize/Resizer.h"

namespace framclip {

class Effects;
class Rotator;

// What a converter may count on; by default, the machine that it runs on.
struct Machine {
    std::uint32_t Features = GetCPUFeatures();
    int Processors = ProcessorCount();
};

// Holds a frame binding, the options and a worker pool, and hands each operation to the collaborator
// that does it. One thread at a time uses a converter. An operation that fails, here or in a worker,
// throws; the converter stays usable.
class TRGBColorSpace : public FrameBinding {
public:
    explicit TRGBColorSpace(const Machine& machine = {});
    ~TRGBColorSpace();

    // ---- Options

    void SetUseMMX(bool use) { FUseMMX = use; }
    void SetUseSSE2(bool use) { FUseSSE2 = use; }
    // Also chooses the ordered dithering matrix, 8 × 8 for Fast and 4 × 4 for High, until
    // SetOrderedDitherMatrix chooses another.
    void SetQualityLevel(QualityLevel quality);

    void SetUseMultithreading(bool use);
    void SetThreadsPerProcessor(int count) { FThreadPool.SetThreadsPerProcessor(count); }
    void SetControlProcessors(bool pinned) { FThreadPool.SetControlProcessors(pinned); }
    void SetThreadPriority(ThreadPriority priority) { FThreadPool.SetThreadPriority(priority); }
    void SetThreadSleep(int milliseconds) { FThreadPool.SetThreadSleep(milliseconds); }
    // Ends the workers until the next job needs them.
    void StopThreads() { FThreadPool.StopThreads(); }
    // Whether the bound frame is large enough to share among the workers.
    bool ThreadsUsable() { return CurrentExecution().Pool != nullptr; }

    // ---- Converting; the other frame has the size of the bound one, and row i goes to row i

    void SetDitheringType(DitheringType type) { FConversion.SetDitheringType(type); }
    void SetOrderedDitherMatrix(OrderedDitherMatrix matrix) { FConversion.SetOrderedDitherMatrix(matrix); }
    // Leaves the bound frame as it is. Writes `outPalette` only when the target is RGB8.
    void Convert(const FrameView& target, Palette& outPalette);
    void ImageToRGB32(const FrameView& pixels);
    // Dithering may change `pixels`. RGB8 is written by exact match with the converter's palette.
    void ImageFromRGB32(const FrameView& pixels);

    // ---- Palettes

    // Also empties the octree, so that the next frame gets a palette from its own colours alone.
    void SetQuantizationType(QuantizationType type);
    // Reduces a 32-bit frame, in place, to the colours of a palette, which becomes the converter's.
    void ConvertRGB32ToRGB8(const FrameView& pixels);
    // Makes the palette store answer with indices into the converter's palette.
    void AssignPaletteToOctree();

    // ---- Moving pixels

    void SetCropAlign8(bool align) { FCropAlign8 = align; }
    // For frames of this size in the bound format; see CropWindow. The crop outlasts the binding.
    void SetCrop(Size frame, Margins margins);
    // The window lies on chroma samples.
    void SetCrop(const Rect& window) { FCropWindow = window; }
    void ResetCrop() { FCropWindow.reset(); }
    // Makes what the crop keeps the converter's frame: at the start of the same memory, or in Picture.
    // A read-only frame is left alone, and the converter moves to a copy of its own.
    void ApplyCrop();

    void CopyRectFromImage(const Rect& sourceRect, const FrameView& target, const Rect& targetRect);
    void FlipVertical();
    void ClearImage();

    // ---- Resizing. The settings, and the tables' quality level, take effect at the next PrepareResize.

    void SetResizeMethod(ResizeMethod method) { FResizeSettings.Method = method; }
    void SetGDIPlusResizeType(int type) { FResizeSettings.GDIPlusResizeType = type; }
    void SetZoomFactor(int factor) { FResizeSettings.ZoomFactor = factor; }
    void SetResizeAlpha(bool alpha) { FResizeSettings.ResizeAlpha = alpha; }
    // Only the magnitudes of the four numbers count.
    void SetSourceRect(const Rect& rect) { FResizeSettings.SourceRect = rect.Magnitudes(); }
    void SetDestRect(const Rect& rect) { FResizeSettings.DestRect = rect.Magnitudes(); }

    // Needs no bound frame. The converter is unprepared after it has thrown.
    void PrepareResize() { FResizer.emplace(FResizeSettings, FQualityLevel); }
    void FreeResize() { FResizer.reset(); }

    // These are Resizer's operations on the bound frame; they throw std::logic_error while unprepared.
    FrameView GetResizeOutput() { return PreparedResizer().Output(Frame()); }
    // The bound frame is written only with `copyBack`; see CopyBackCentred.
    void ResizeFrame(const FrameView& target, bool copyBack = false);
    void ResizeImage(TBitmap& bitmap) { PreparedResizer().ResizeImage(bitmap, ExecutionForAnySize()); }

    // ---- Mirror, rotation and effects

    void Mirror();

    // Turns the bound frame into `target`, which has its format and any size; RotatedSize gives the one
    // that shows it all. Only the nearest and the bilinear method draw on a frame.
    void RotateFrame(const FrameView& target, const Rotation& rotation);
    // Replaces Picture with all of it turned, by any method, and makes that the converter's frame.
    // Throws std::logic_error without a Picture, and for a read-only frame.
    void RotateImage(const Rotation& rotation);
    void FreeRotation();

    EffectTables& GetEffectTables();
    // Changes the bound frame, a 32-bit one, in place.
    void ApplyEffect(EffectKind kind, const EffectParams& params = {});

private:
    Execution ExecutionForAnySize();
    Execution CurrentExecution();
    // Created on first use: most converters never see RGB8.
    TOctreePalette& OctreePalette();
    FrameView HomeOf(const FrameLayout& smaller) const;
    Resizer& PreparedResizer();

    const std::uint32_t FFeatures;
    bool FUseMMX = true;
    bool FUseSSE2 = true;
    QualityLevel FQualityLevel = QualityLevel::High;
    bool FUseMultithreading = true;
    TTCSC FThreadPool;

    Conversion FConversion;

    QuantizationType FQuantizationType = QuantizationType::DitheredPalette;
    std::unique_ptr<TOctreePalette> FOctreePalette;

    bool FCropAlign8 = false;
    std::optional<Rect> FCropWindow;
    FrameBuffer FCropBuffer;
    FrameBuffer FCropSpare;

    ResizeSettings FResizeSettings;
    std::optional<Resizer> FResizer;

    std::unique_ptr<Rotator> FRotator;
    std::unique_ptr<Effects> FEffects;
};

}  // namespace framclip
