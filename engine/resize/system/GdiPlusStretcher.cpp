/*
 * Stretches through GDI+. The constructor sets up the image, the graphics, the interpolation and
 * the edge handling once, so that Stretch has just to draw and flush. The image lies over the
 * source bitmap's pixels, which is how a new frame copied there reaches the next Stretch without a
 * new image.
 */
#include <stdexcept>

#include "engine/base/BitmapView.h"
#include "engine/resize/system/Stretcher.h"
#include "platform/os/GdiPlus.h"
#include "platform/os/GdiPlusHandles.h"

namespace framclip {
namespace {

class GDIPlusStretcher final : public Stretcher {
public:
    GDIPlusStretcher(int resizeType, TBitmap& source, TBitmap& target)
        : FFrom{source.Width(), source.Height()}, FTo{target.Width(), target.Height()} {
        if (!FSession.Started())
            throw std::runtime_error("GDI+ did not start");

        const auto rows = ViewOf(source).InRowOrder(true).Pixels;
        FImage = GdiPlusBitmapOver(rows.Data, FFrom.Width, FFrom.Height, rows.Stride, PixelFormat32bppRGB);
        FGraphics = GraphicsOn(target.Canvas());
        // The type is one above the GDI+ mode: 1 is the default mode 0, and 8 is the high quality
        // bicubic mode 7. For a type outside 1 to 8 the graphics keeps its initial mode.
        const int mode = resizeType - 1;
        if (mode >= Gdiplus::InterpolationModeDefault && mode <= Gdiplus::InterpolationModeHighQualityBicubic)
            Require(gdip::GdipSetInterpolationMode(FGraphics.get(), Gdiplus::InterpolationMode(mode)));
        // Counts positions from pixel centres; otherwise an enlarged picture shifts by a part of a
        // source pixel.
        Require(gdip::GdipSetPixelOffsetMode(FGraphics.get(), Gdiplus::PixelOffsetModeHighQuality));

        // Otherwise the edges blend with transparency, and the previous frame shows through them.
        Gdiplus::GpImageAttributes* attributes = nullptr;
        Require(gdip::GdipCreateImageAttributes(&attributes));
        // Takes ownership before the next call, whose failure would otherwise leak the attributes.
        FMirroredEdges.reset(attributes);
        Require(gdip::GdipSetImageAttributesWrapMode(attributes, Gdiplus::WrapModeTileFlipXY, 0, FALSE));
    }

    bool Stretch() override {
        // The synchronous flush matters because the caller reads the target's pixels directly as
        // soon as this returns.
        return gdip::GdipDrawImageRectRectI(FGraphics.get(), FImage.get(), 0, 0, FTo.Width, FTo.Height, 0, 0,
                                            FFrom.Width, FFrom.Height, Gdiplus::UnitPixel,
                                            FMirroredEdges.get(), nullptr, nullptr) == Gdiplus::Ok &&
               gdip::GdipFlush(FGraphics.get(), Gdiplus::FlushIntentionSync) == Gdiplus::Ok;
    }

private:
    const Size FFrom;
    const Size FTo;
    GdiPlusSession FSession;  // Outlives the objects below.
    GdiPlusBitmap FImage;
    GdiPlusGraphics FGraphics;
    GdiPlusAttributes FMirroredEdges;
};

}  // namespace

std::unique_ptr<Stretcher> CreateGDIPlusStretcher(int resizeType, TBitmap& source, TBitmap& target) {
    return std::make_unique<GDIPlusStretcher>(resizeType, source, target);
}

}  // namespace framclip
