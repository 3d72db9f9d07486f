/*
 * Builds the lists of texts and codes behind the drop-downs. Most lists number their texts in
 * sequence through Counted, so the place of a text decides its code, and inserting or moving one
 * changes what the later texts stand for. The format lists instead take their codes from
 * PreferredTypeCode, after a few special entries.
 */
#include "propertypage/Choices.h"

#include "propertypage/PageSettings.h"

namespace framclip {
namespace {

// Appends items whose codes count from `code` in steps of `step`.
Choices Counted(std::initializer_list<const wchar_t*> texts, int code = 0, int step = 1,
                Choices choices = {}) {
    for (const wchar_t* text : texts) {
        choices.push_back({text, code});
        code += step;
    }
    return choices;
}

// `choices` brings the special entries, which stay ahead of the formats.
Choices WithFormats(Choices choices) {
    for (const FormatCode format : AllFormats)
        choices.push_back({FormatName(format), PreferredTypeCode(format)});
    return choices;
}

}  // namespace

std::wstring FormatName(FormatCode format) {
    // Widening char by char is enough for ASCII names.
    const std::string_view name = Describe(format).Name;
    return {name.begin(), name.end()};
}

Choices CropDirectionChoices() {
    return Counted({L"Crop in both directions", L"Crop left & right sides", L"Crop top & bottom sides"});
}

Choices InputTypeChoices() {
    return WithFormats({{L"Automatic", AutomaticType}});
}

Choices OutputTypeChoices() {
    return WithFormats({{L"Automatic", AutomaticType}, {L"Same as input", SameAsInputType}});
}

Choices PARResizeChoices() {
    return Counted({L"None", L"Upscale", L"Downscale"});
}

Choices ResizeMethodChoices() {
    // The list is joined from three runs of codes: None and GDI are 0 and 1, the GDI+ methods
    // count down from -1 to -8, and the rest count up from DirectDrawVideoMemory. The order shown
    // is therefore not the order of the codes. A new text has to go where its run reaches the
    // matching code.
    Choices choices = Counted({L"None", L"GDI"});
    choices = Counted({L"GDIPlus_Default", L"GDIPlus_LowQuality", L"GDIPlus_HighQuality", L"GDIPlus_Bilinear",
                       L"GDIPlus_Bicubic", L"GDIPlus_NearestNeighbor", L"GDIPlus_HighQualityBilinear",
                       L"GDIPlus_HighQualityBicubic"},
                      -1, -1, choices);
    // clang-format off
    return Counted({L"DirectDraw_VideoMemory", L"DirectDraw_SystemMemory", L"Fast", L"FastBilinear",
                    L"NearestNeighbor", L"BiLinear", L"Spline", L"Hermite", L"Bell", L"Cosine", L"Bicubic",
                    L"Gaussian", L"Blackman", L"Hann", L"Hamming", L"Sinsh", L"Quadratic",
                    L"Quadratic BSpline", L"Cubic Convolution", L"Catmull Rom", L"Mitchell", L"Lanczos",
                    L"Lanczos3", L"Lanczos8"},
                   int(ResizeMethod::DirectDrawVideoMemory), 1, choices);
    // clang-format on
}

Choices QuantizationChoices() {
    return Counted({L"Nearest", L"Palette", L"Dithered Nearest", L"Dithered Palette",
                    L"Fast Dithered Nearest", L"Fast Dithered Palette"});
}

Choices DitheringChoices() {
    return Counted({L"None", L"Ordered", L"Floyd-Steinberg"});
}

Choices ThreadChoices() {
    // Starts at 1, so that the code is the number of threads itself.
    return Counted({L"1", L"2", L"3", L"4"}, 1);
}

}  // namespace framclip
