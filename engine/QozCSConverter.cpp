/*
 * Hands each operation on the bound frame to the function or collaborator that does it, with an
 * Execution built from the options of the moment. Operations that change the frame in place ask
 * for WritableFrame, which throws for a read-only one. ApplyCrop and RotateImage replace the frame
 * and so end in Rebind; without it the binding would still name the old pixels.
 */
#include "engine/QozCSConverter.h"

#include <stdexcept>
#include <utility>

#include "engine/CopyRect.h"
#include "engine/Crop.h"
#include "engine/Flip.h"
#include "engine/base/BitmapView.h"
#include "engine/imageops/effects/Effects.h"
#include "engine/imageops/mirror/Mirror.h"
#include "engine/imageops/rotation/Rotator.h"
#include "engine/kernels/Fill.h"

namespace framclip {
namespace {

// A collaborator that is made on first use.
template <class Collaborator>
Collaborator& Made(std::unique_ptr<Collaborator>& collaborator) {
    // Later calls get the same object until its pointer is reset, as FreeRotation does.
    if (!collaborator)
        collaborator = std::make_unique<Collaborator>();
    return *collaborator;
}

}  // namespace

TRGBColorSpace::TRGBColorSpace(const Machine& machine)
    : FFeatures(machine.Features), FThreadPool(machine.Processors) {}

// Defined here because unique_ptr needs the complete Rotator and Effects to delete them, and the
// header only declares them.
TRGBColorSpace::~TRGBColorSpace() = default;

void TRGBColorSpace::SetQualityLevel(QualityLevel quality) {
    FQualityLevel = quality;
    // Any other level leaves the matrix as it was.
    if (quality == QualityLevel::Fast)
        SetOrderedDitherMatrix(OrderedDitherMatrix::Bayer8x8);
    else if (quality == QualityLevel::High)
        SetOrderedDitherMatrix(OrderedDitherMatrix::Bayer4x4);
}

void TRGBColorSpace::SetUseMultithreading(bool use) {
    FUseMultithreading = use;
    if (!use)
        StopThreads();
}

Execution TRGBColorSpace::ExecutionForAnySize() {
    // With a single thread the pool is left out, and ThreadsUsable answers false.
    const bool threaded = FUseMultithreading && FThreadPool.ThreadCount() > 1;
    return {InstructionSets::Of(FFeatures, FUseMMX, FUseSSE2), FQualityLevel,
            threaded ? &FThreadPool : nullptr};
}

Execution TRGBColorSpace::CurrentExecution() {
    // Tied to the bound frame's size. ResizeImage works on another bitmap and so starts from
    // ExecutionForAnySize.
    return ExecutionForAnySize().LimitedBy(Frame().Extent());
}

void TRGBColorSpace::Convert(const FrameView& target, Palette& outPalette) {
    const bool indexed = target.Format == FormatCode::RGB8;
    // An RGB8 target gets a new palette when the source has another format, and the converter's
    // own palette when the source is RGB8 too.
    if (indexed && Frame().Format != FormatCode::RGB8) {
        outPalette = FConversion.QuantizeFrame(Frame(), target, OctreePalette(), FQuantizationType,
                                               CurrentExecution());
        return;
    }
    FConversion.ConvertFrame(Frame(), target, CurrentExecution());
    if (indexed)
        outPalette = GetPalette();
}

void TRGBColorSpace::ImageToRGB32(const FrameView& pixels) {
    Conversion::ConvertToRGB32(Frame(), pixels, CurrentExecution());
}

void TRGBColorSpace::ImageFromRGB32(const FrameView& pixels) {
    FConversion.ConvertFromRGB32(pixels, WritableFrame(), CurrentExecution());
}

TOctreePalette& TRGBColorSpace::OctreePalette() {
    return Made(FOctreePalette);
}

void TRGBColorSpace::SetQuantizationType(QuantizationType type) {
    FQuantizationType = type;
    if (FOctreePalette)
        FOctreePalette->ResetQuantizer();
}

void TRGBColorSpace::ConvertRGB32ToRGB8(const FrameView& pixels) {
    SetPalette(OctreePalette().RGB32ToRGB8Quantized(pixels, FQuantizationType, CurrentExecution()));
}

void TRGBColorSpace::AssignPaletteToOctree() {
    // SetPalette changes only the binding, so the store is brought up to date before each resize
    // or rotation that needs it.
    OctreePalette().SetPalette(GetPalette());
    OctreePalette().BuildInverseMap();
}

void TRGBColorSpace::SetCrop(Size frame, Margins margins) {
    // Uses the format and FCropAlign8 as they are now; changing either later does not move the
    // window.
    FCropWindow = CropWindow(frame, margins, Layout().Format, FCropAlign8);
}

void TRGBColorSpace::ApplyCrop() {
    if (!FCropWindow)
        return;
    if (!FCropWindow->LiesWithin(Frame().Extent()))
        throw std::logic_error("The crop was set for a larger frame");

    FrameLayout cut = Layout();
    cut.Width = FCropWindow->Width();
    cut.Height = FCropWindow->Height();
    // A frame that may not be written is cut into the crop buffer and bound there. Cut again, it is
    // read from that buffer while the other one takes the new cut.
    const std::span<const std::uint8_t> held = FCropBuffer.Bytes();
    const std::uint8_t* bound = Frame().Pixels.Data;
    const bool inBuffer = !held.empty() && bound >= held.data() && bound < held.data() + held.size();
    // Reshape may free the block it replaces. The swap hands the bound pixels to FCropSpare
    // without moving them, so the frame stays readable during the copy.
    if (inBuffer)
        std::swap(FCropBuffer, FCropSpare);
    const FrameView copy = FCropBuffer.Reshape(cut);
    CropCopy(Frame(), *FCropWindow, copy, CurrentExecution());
    // The cut stays in the buffer, which the converter owns, so it becomes writable even when the
    // source was not.
    if (!IsWritable() || inBuffer)
        return Rebind(copy, true);

    // The cut is already in the buffer, so the bitmap may drop its old pixels. Bits is asked only
    // afterwards, because the resize moves them.
    if (Picture())
        ResizeBitmapDIB(*Picture(), cut.Extent());
    const FrameView home = Picture() ? cut.View(Picture()->Bits()) : HomeOf(cut);
    // The window and its new place can overlap in the same memory, hence the way through the
    // buffer.
    CopyPixels(copy, home);
    Rebind(home, true);
}

// Where a smaller frame goes in the bound one's memory. A window owns only its own pixels.
FrameView TRGBColorSpace::HomeOf(const FrameLayout& smaller) const {
    const FrameView frame = WritableFrame();
    // An RGB32 frame cut from 100 to 60 pixels wide packs its rows 240 bytes apart in a block of
    // its own; in a bound view they keep the view's stride.
    return FillsLayout() ? smaller.View(frame.Pixels.Data) : frame.Window(Rect::Of(smaller.Extent()));
}

void TRGBColorSpace::CopyRectFromImage(const Rect& sourceRect, const FrameView& target,
                                       const Rect& targetRect) {
    CopyRect(Frame(), sourceRect, target, targetRect, CurrentExecution());
}

void TRGBColorSpace::FlipVertical() {
    framclip::FlipVertical(WritableFrame(), CurrentExecution());
}

void TRGBColorSpace::ClearImage() {
    FillBlack(WritableFrame(), CurrentExecution().Sets);
}

Resizer& TRGBColorSpace::PreparedResizer() {
    if (!FResizer)
        throw std::logic_error("No resize is prepared");
    return *FResizer;
}

void TRGBColorSpace::ResizeFrame(const FrameView& target, bool copyBack) {
    Resizer& resizer = PreparedResizer();
    if (resizer.NeedsPalette(Frame().Format))
        AssignPaletteToOctree();
    // The store is null here only if none was ever made, and then this resize needs no palette.
    resizer.ResizeFrame(Frame(), target, FOctreePalette.get(), CurrentExecution());
    if (copyBack)
        CopyBackCentred(target, WritableFrame(), CurrentExecution().Sets);
}

void TRGBColorSpace::Mirror() {
    framclip::Mirror(WritableFrame(), CurrentExecution());
}

void TRGBColorSpace::RotateFrame(const FrameView& target, const Rotation& rotation) {
    // Must precede the call below, which takes the store's pointer: until something has made the
    // store, that pointer is null.
    if (Frame().Format == FormatCode::RGB8 && rotation.Method == RotationMethod::Bilinear)
        AssignPaletteToOctree();
    framclip::RotateFrame(Frame(), target, rotation,
                          {CurrentExecution(), FResizeSettings.ResizeAlpha, FOctreePalette.get()});
}

void TRGBColorSpace::RotateImage(const Rotation& rotation) {
    if (!Picture() || !IsWritable())
        throw std::logic_error("There is no picture that may be rotated");
    Made(FRotator).RotateImage(*Picture(), rotation, {CurrentExecution(), FResizeSettings.ResizeAlpha});
    // Taken after the rotation, which replaces the picture. ViewOf reports RGB32 for any bitmap,
    // so an ARGB32 frame gets its format back before it is bound.
    FrameView turned = ViewOf(*Picture());
    if (Frame().Format == FormatCode::ARGB32)
        turned.Format = FormatCode::ARGB32;
    Rebind(turned, true);
}

void TRGBColorSpace::FreeRotation() {
    FRotator.reset();
}

EffectTables& TRGBColorSpace::GetEffectTables() {
    return Made(FEffects).Tables();
}

void TRGBColorSpace::ApplyEffect(EffectKind kind, const EffectParams& params) {
    // Picture is null for a frame that came through Bind.
    Made(FEffects).ApplyEffect(WritableFrame(), Picture(), kind, params, CurrentExecution());
}

}  // namespace framclip
