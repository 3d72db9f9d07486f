// RGB8 and dithered RGB565, from the working format. Both spoil their source, so the time includes
// making a fresh one.
#include "bench/Pictures.h"
#include "engine/kernels/dither/Dither.h"

namespace framclip::bench {
namespace {

constexpr double ShareOfFrameTime = 0.5;

using Reduction = std::function<void(const FrameView& source, const FrameView& target)>;

void AddReduction(FormatCode format, const std::string& method, const Reduction& reduce) {
    const std::string title =
        Label(FormatCode::RGB32, PalDVD) + " to " + std::string(Describe(format).Name) + ", " + method;
    const auto prepare = [=]() -> Work {
        return [reduce, picture = Picture(FormatCode::RGB32, PalDVD),
                from = Picture(FormatCode::RGB32, PalDVD), to = Picture(format, PalDVD)] {
            CopyPixels(picture->View(), from->View());
            reduce(from->View(), to->View());
        };
    };
    CompareWithFrameTime(title, {title, prepare}, ShareOfFrameTime);
}

void AddPalettes() {
    const char* const modes[] = {"nearest",
                                 "palette",
                                 "dithered nearest",
                                 "dithered palette",
                                 "fast dithered nearest",
                                 "fast dithered palette"};
    for (std::uint8_t mode = 0; mode < std::size(modes); ++mode) {
        AddReduction(FormatCode::RGB8, modes[mode],
                     [mode, converter = Converter(false)](const FrameView& source, const FrameView& target) {
                         converter->SetQuantizationType(QuantizationType{mode});
                         converter->ConvertRGB32ToRGB8(source);
                         RGB32ToRGB8(source, target, converter->GetPalette());
                     });
    }
    AddReduction(FormatCode::RGB565, "ordered", RGB32ToRGB565Ordered4x4MMX);
    AddReduction(FormatCode::RGB565, "Floyd-Steinberg", RGB32ToRGB565FSHQMMX);
}

const Section Palettes(20, AddPalettes);

}  // namespace
}  // namespace framclip::bench
