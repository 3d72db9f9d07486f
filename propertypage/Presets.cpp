/*
 * Builds a full PageSettings for a preset: the record's own defaults, then the default format
 * order for both pins, then the values from a table with one column per preset. It keeps no state
 * and returns a fresh record, so settings chosen before play no part in it.
 */
#include "propertypage/Presets.h"

#include "filter/core/FormatOrder.h"

namespace framclip {
namespace {

struct Row {
    // One type for all four values keeps a row from mixing enumerations; each is stored as int,
    // like the fields.
    template <class Code>
    constexpr Row(int PageSettings::*field, Code standard, Code fast, Code optimal, Code compatible)
        : Field(field), Values{int(standard), int(fast), int(optimal), int(compatible)} {}

    int PageSettings::*Field;
    int Values[4];  // By Preset.
};

using S = PageSettings;
using Method = ResizeMethod;
using enum QuantizationType;
using enum DitheringType;
// The offset of one keeps format codes, which start at 1, clear of AutomaticType (0) and
// SameAsInputType (1).
constexpr int YV12 = PreferredTypeCode(FormatCode::YV12);

// What is not here has the page's default in every preset.
constexpr Row Rows[] = {
    {&S::PreferredInputType, AutomaticType, YV12, YV12, AutomaticType},
    {&S::PreferredOutputType, SameAsInputType, SameAsInputType, SameAsInputType, AutomaticType},
    {&S::LoadFFDShow, Off, Off, Off, On},
    {&S::LoadVobSub, Off, Off, Off, On},
    {&S::ForceCompatibility, Off, Off, Off, On},
    {&S::Quality, QualityLevel::High, QualityLevel::Fast, QualityLevel::High, QualityLevel::High},
    {&S::AcceptNegativeInputHeight, On, Off, Off, Off},
    {&S::AcceptNegativeOutputHeight, On, Off, Off, Off},
    {&S::InputExactMatch, On, On, On, Off},
    {&S::OutputExactMatch, On, On, On, Off},
    {&S::HandleInterlacedVideo, Off, On, On, On},
    {&S::PARResizeMethod, Method::BiLinear, Method::FastBilinear, Method::Lanczos3, Method::BiLinear},
    {&S::ScreenResizeMethod, Method::BiLinear, Method::Fast, Method::Bicubic, Method::BiLinear},
    {&S::Quantization, DitheredNearest, FastDitheredPalette, DitheredNearest, FastDitheredPalette},
    {&S::Dithering, FloydSteinberg, None, FloydSteinberg, Ordered},
    {&S::UseMultithreading, On, On, On, Off},
    {&S::ThreadsPerProcessor, 1, 1, 2, 1},
};

}  // namespace

PageSettings PresetSettings(Preset preset) {
    PageSettings settings;
    const std::string_view order = DefaultFormatOrder;
    settings.PreferredInputOrder = settings.PreferredOutputOrder = std::wstring(order.begin(), order.end());
    // For Preset::Fast, index 1, the Dithering row gives None and the Quality row
    // QualityLevel::Fast.
    for (const Row& row : Rows)
        settings.*row.Field = row.Values[static_cast<int>(preset)];
    return settings;
}

}  // namespace framclip
