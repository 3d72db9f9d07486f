// The two roads through the working format: to RGB8, and to dithered RGB565.
#include "bench/Pictures.h"

namespace framclip::bench {
namespace {

// Half of the 40 ms that a frame lasts, so a conversion may take 20 ms.
constexpr double ShareOfFrameTime = 0.5;

// `setMode` runs for every frame, as in the filter.
void AddRoad(FormatCode format, const std::string& mode,
             const std::function<void(TRGBColorSpace&)>& setMode) {
    const std::string title =
        Label(FormatCode::YV12, PalDVD) + " to " + std::string(Describe(format).Name) + ", " + mode;
    const auto prepare = [=]() -> Work {
        // The work keeps its own copy of setMode, as the caller's function object is gone by the
        // time the rows are timed.
        return [setMode, converter = Converter(false), from = Picture(FormatCode::YV12, PalDVD),
                to = Picture(format, PalDVD)] {
            Palette colors;
            setMode(*converter);
            converter->Bind(from->View());
            converter->Convert(to->View(), colors);
        };
    };
    CompareWithFrameTime(title, {title, prepare}, ShareOfFrameTime);
}

void AddPalettes() {
    // The position in this list is the number cast to QuantizationType below, so the names must
    // keep the order of that enumeration. Index 3, for example, is titled "dithered palette".
    const char* const modes[] = {"nearest",
                                 "palette",
                                 "dithered nearest",
                                 "dithered palette",
                                 "fast dithered nearest",
                                 "fast dithered palette"};
    for (std::uint8_t mode = 0; mode < std::size(modes); ++mode) {
        // The mode is captured by value because the lambda runs long after this loop has ended.
        AddRoad(FormatCode::RGB8, modes[mode],
                [mode](TRGBColorSpace& converter) { converter.SetQuantizationType(QuantizationType{mode}); });
    }
    for (DitheringType type : {DitheringType::Ordered, DitheringType::FloydSteinberg}) {
        // The title tells only Ordered from everything else, so a further dithering type in the
        // loop would also be called Floyd-Steinberg.
        AddRoad(FormatCode::RGB565, type == DitheringType::Ordered ? "ordered" : "Floyd-Steinberg",
                [type](TRGBColorSpace& converter) { converter.SetDitheringType(type); });
    }
}

const Section Palettes(20, AddPalettes);

}  // namespace
}  // namespace framclip::bench
