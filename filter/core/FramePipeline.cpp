#include "filter/core/FramePipeline.h"

#include <algorithm>

#include "engine/Crop.h"
#include "engine/base/BitmapView.h"
#include "engine/kernels/Fill.h"

namespace framclip {
namespace {

Size Smaller(Size a, Size b) {
    return {std::min(a.Width, b.Width), std::min(a.Height, b.Height)};
}

Size Larger(Size a, Size b) {
    return {std::max(a.Width, b.Width), std::max(a.Height, b.Height)};
}

void ApplyOptions(TRGBColorSpace& converter, const FramclipperSettings& settings) {
    converter.SetUseMMX(settings.UseMMX);
    converter.SetUseSSE2(settings.UseSSE2);
    converter.SetQualityLevel(settings.Quality);
    // Whatever the quality chose: the filter's ordered dithering is always 4 × 4.
    converter.SetOrderedDitherMatrix(OrderedDitherMatrix::Bayer4x4);
    converter.SetUseMultithreading(settings.UseMultithreading);
    converter.SetControlProcessors(settings.ControlProcessors);
    converter.SetThreadsPerProcessor(settings.ThreadsPerProcessor);
    converter.SetThreadPriority(settings.Priority);
    // No pause after a job: even a yield gives a busy processor's whole time slice away.
    converter.SetThreadSleep(-1);
}

struct ResizeStage {
    ResizeMethod Method;
    int GDIPlusResizeType;
    int ZoomFactor;
    Rect Source;
    Size Target;
};

void PrepareResize(TRGBColorSpace& resizer, const ResizeStage& stage, FormatCode output) {
    resizer.SetResizeMethod(stage.Method);
    resizer.SetGDIPlusResizeType(stage.GDIPlusResizeType);
    resizer.SetZoomFactor(stage.ZoomFactor);
    resizer.SetResizeAlpha(output == FormatCode::ARGB32);
    resizer.SetSourceRect(stage.Source);
    resizer.SetDestRect(Rect::Of(stage.Target));
    resizer.PrepareResize();
}

// Leaves `converter` bound to a window of the picture. The SSE2 kernels are chosen only for a frame that
// starts on a 16-byte boundary, so a window that does not is copied to one.
ConstFrameView Cut(TRGBColorSpace& converter, const ConstFrameView& picture, const Rect& window) {
    converter.Bind(picture.Window(window));
    if (!IsAligned(converter.Frame().Pixels.Data)) {
        converter.Bind(picture);
        converter.SetCrop(window);
        converter.ApplyCrop();
    }
    return converter.Frame();
}

ConstFrameView ResizeIntoOwnBuffer(TRGBColorSpace& resizer) {
    const FrameView resized = resizer.GetResizeOutput();
    resizer.ResizeFrame(resized);
    return resized;
}

}  // namespace

FramePipeline::FramePipeline(const Machine& machine)
    : FSourceColorSpace(machine),
      FPARColorSpace(machine),
      FCropColorSpace(machine),
      FScreenColorSpace(machine),
      FInputColorSpace(machine),
      FBitmapColorSpace(machine),
      FOutputColorSpace(machine) {}

std::array<TRGBColorSpace*, 7> FramePipeline::Converters() {
    return {&FSourceColorSpace, &FPARColorSpace,    &FScreenColorSpace, &FInputColorSpace,
            &FCropColorSpace,   &FBitmapColorSpace, &FOutputColorSpace};
}

void FramePipeline::StopThreads() {
    for (TRGBColorSpace* converter : Converters())
        converter->StopThreads();
}

void FramePipeline::ApplySettings(const PipelineSetup& setup) {
    const FramclipperSettings& settings = setup.Settings;
    FApplied = false;
    FWorkBitmap.reset();
    for (TRGBColorSpace* converter : Converters()) {
        converter->FreeResize();
        ApplyOptions(*converter, settings);
    }

    FInput = setup.Input;
    FOutput = setup.Output;
    FGeometry = setup.Geometry;
    const bool systemResizer =
        (FGeometry.PARResizeActive && IsSystemMethod(settings.PARResampleFilter)) ||
        (FGeometry.ScreenResizeActive && IsSystemMethod(settings.ResizeResampleFilter));
    FRoad = systemResizer ? Road::Bitmap : Road::Frame;
    PlanWindows();

    if (FGeometry.PARResizeActive) {
        PrepareResize(FPARColorSpace,
                      {settings.PARResampleFilter, settings.PARGDIPlusResizeType, settings.PARResampleScale,
                       Rect::Of(FWorkWindow.Extent()), FGeometry.PAR},
                      FOutput.Layout.Format);
    }
    if (FGeometry.ScreenResizeActive) {
        // The frame road hands the resizer a picture that is already cut.
        const Rect source = FRoad == Road::Bitmap ? FCropWindow : Rect::Of(FCropWindow.Extent());
        PrepareResize(FScreenColorSpace,
                      {settings.ResizeResampleFilter, settings.ResizeGDIPlusResizeType,
                       settings.ResizeResampleScale, source, FGeometry.Output.Extent},
                      FOutput.Layout.Format);
    }
    if (FRoad == Road::Bitmap) {
        const Size room = Larger(Larger(FGeometry.Work, FGeometry.PAR), FGeometry.Output.Extent);
        FWorkBitmap.emplace(room.Width, room.Height);
    }
    FApplied = true;
}

void FramePipeline::PlanWindows() {
    FWorkWindow = PlanWorkWindow();
    FCropWindow = PlanCropWindow(FWorkWindow);
    FVisibleWindow = PlanVisibleWindow(FCropWindow);
}

// Lies inside the input frame and holds whole chroma cells, so that every plane has a window of its own.
Rect FramePipeline::PlanWorkWindow() const {
    const Size cell = ChromaCell(FInput.Layout.Format);
    return Rect::At(FInput.Picture.Left, FInput.Picture.Top, AlignSize(FGeometry.Work, cell));
}

// Lies inside what the stages before it wrote, and starts on a chroma sample of the frame it is cut from.
Rect FramePipeline::PlanCropWindow(const Rect& work) const {
    const FormatCode format = FInput.Layout.Format;
    const Size cell = ChromaCell(format);
    // A frame that is only copied is cut at its margins.
    const Rect atMargins =
        Rect::At(AlignDown(FGeometry.Cut.Left, cell.Width), AlignDown(FGeometry.Cut.Top, cell.Height),
                 AlignSize(FGeometry.Cropped, cell));
    const bool directCopy = SameFormat(format, FOutput.Layout.Format) &&
                            FInput.Layout.TopDown == FOutput.Layout.TopDown && !FGeometry.PARResizeActive &&
                            !FGeometry.ScreenResizeActive;
    if (directCopy)
        return atMargins;

    // Any other shares the pixels that the alignment costs between both sides. The bitmap may be cut at any
    // pixel, unless it lacks the odd column or row that the chroma has cost.
    const bool cutAnywhere =
        FRoad == Road::Bitmap && (FGeometry.PARResizeActive || work.Extent() == FGeometry.PAR);
    const FormatCode cutFormat = cutAnywhere ? FormatCode::RGB32 : format;
    return CropWindow(FGeometry.PAR, FGeometry.Cut, cutFormat, true).value_or(atMargins);
}

// No larger than the output's picture, in whole chroma cells of both formats. Downstream may have chosen a
// picture of another size than it was offered.
Rect FramePipeline::PlanVisibleWindow(const Rect& crop) const {
    const Size cell = Larger(ChromaCell(FInput.Layout.Format), ChromaCell(FOutput.Layout.Format));
    const Size visible = AlignSize(Smaller(FGeometry.Output.Extent, FOutput.Picture.Extent()), cell);
    // The resize to the screen leaves the picture at the top left of its own buffer.
    return FGeometry.ScreenResizeActive ? Rect::Of(visible) : Rect::At(crop.Left, crop.Top, visible);
}

bool FramePipeline::ProcessFrame(std::span<const std::uint8_t> input, std::span<std::uint8_t> output,
                                 FrameModes modes) {
    if (!FApplied || input.size() < FInput.Layout.ImageSize() || output.size() < OutputSize())
        return false;
    for (TRGBColorSpace* converter : Converters()) {
        converter->SetDitheringType(modes.Dithering);
        converter->SetQuantizationType(modes.Quantization);
    }

    ConstFrameView source = FInput.Layout.View(input.data());
    if (source.Format == FormatCode::RGB8)
        source.Colors = &FInput.Colors;
    const FrameView picture = FOutput.Layout.View(output.data()).Window(FOutput.Picture);
    const FrameView target = picture.Window(Rect::Of(FVisibleWindow.Extent()));
    if (target.Extent() != picture.Extent()) {
        FOutputColorSpace.Bind(picture);
        FOutputColorSpace.ClearImage();
    }

    if (FRoad == Road::Bitmap)
        BitmapRoad(source, target);
    else
        FrameRoad(source, target);

    // Only a conversion straight from YUV makes opaque pixels of itself.
    const bool alphaIsSet =
        source.Format == FormatCode::ARGB32 || (IsYUVFormat(source.Format) && FRoad == Road::Frame);
    if (target.Format == FormatCode::ARGB32 && !alphaIsSet)
        MakeOpaque(target);
    return true;
}

void FramePipeline::FrameRoad(const ConstFrameView& frame, const FrameView& target) {
    const FrameView rowForRow = target.InRowOrder(frame.TopDown);

    ConstFrameView picture = frame.Window(FWorkWindow);
    if (FGeometry.PARResizeActive) {
        FPARColorSpace.Bind(Cut(FSourceColorSpace, frame, FWorkWindow));
        picture = ResizeIntoOwnBuffer(FPARColorSpace);
    }
    if (FGeometry.ScreenResizeActive) {
        FScreenColorSpace.Bind(Cut(FCropColorSpace, picture, FCropWindow));
        if (picture.Format == target.Format && target.Extent() == FGeometry.Output.Extent &&
            IsAligned(rowForRow.Pixels.Data))
            return FScreenColorSpace.ResizeFrame(rowForRow);
        picture = ResizeIntoOwnBuffer(FScreenColorSpace);
    }

    if (SameFormat(picture.Format, target.Format)) {
        FInputColorSpace.Bind(picture);
        FInputColorSpace.CopyRectFromImage(FVisibleWindow, target, Rect::Of(target.Extent()));
    } else {
        Cut(FInputColorSpace, picture, FVisibleWindow);
        FInputColorSpace.Convert(rowForRow, FOutput.Colors);
    }
}

void FramePipeline::BitmapRoad(const ConstFrameView& frame, const FrameView& target) {
    const Rect work = Rect::Of(Cut(FSourceColorSpace, frame, FWorkWindow).Extent());
    FSourceColorSpace.ImageToRGB32(ViewOf(*FWorkBitmap).Window(work).InRowOrder(frame.TopDown));
    if (FGeometry.PARResizeActive)
        FPARColorSpace.ResizeImage(*FWorkBitmap);
    if (FGeometry.ScreenResizeActive)
        FScreenColorSpace.ResizeImage(*FWorkBitmap);

    const FrameView picture = ViewOf(*FWorkBitmap).Window(FVisibleWindow);
    if (Is32Bit(target.Format)) {
        FBitmapColorSpace.Bind(picture);
        return FBitmapColorSpace.CopyRectFromImage(Rect::Of(picture.Extent()), target,
                                                   Rect::Of(target.Extent()));
    }
    FOutputColorSpace.Bind(target);
    if (target.Format == FormatCode::RGB8) {
        FOutputColorSpace.ConvertRGB32ToRGB8(picture);
        FOutput.Colors = FOutputColorSpace.GetPalette();
    }
    FOutputColorSpace.ImageFromRGB32(picture.InRowOrder(target.TopDown));
}

const Palette* FramePipeline::OutputPalette() const {
    if (FOutput.Layout.Format != FormatCode::RGB8)
        return nullptr;
    return Quantizes() ? &FOutput.Colors : &FInput.Colors;
}

}  // namespace framclip
