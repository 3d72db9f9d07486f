// Everything that a user can choose, and the table by which it is loaded, saved and checked.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>

#include "engine/base/Modes.h"
#include "filter/core/FormatOrder.h"
#include "platform/os/Threading.h"

namespace framclip {

enum class CropType : std::uint8_t { MonitorRatio, CustomRatio, None };
enum class CropDirections : std::uint8_t { Both, LeftAndRight, TopAndBottom };
enum class PARResizeMode : std::uint8_t { None, Upscale, Downscale };

// A higher value names one format: its FormatCode + 1.
enum class PreferredTypeCode : std::uint8_t { Automatic, SameAsInput };

// The one format that the preference allows, or None when it leaves the choice to the order list.
FormatCode PreferredFormat(PreferredTypeCode preference, FormatCode input);

// Where the subtitle filters put their text when left alone; read from their own registry keys.
struct SubtitleDefaults {
    int SubPosX = 50;
    int SubPosY = 90;
    int FontSizeA = 37;
    int XPerc = 50;
    int YPerc = 95;
};

// docs/settings.md says what each one means.
struct FramclipperSettings {
    bool Autoload = true;
    bool AllowInterlacedVideo = true;
    bool HandleDVD = false;
    bool LoadFFDShow = false;
    bool LoadVobSub = false;
    bool ForceCompatibility = false;

    PreferredTypeCode PreferredInput = PreferredTypeCode::Automatic;
    PreferredTypeCode PreferredOutput = PreferredTypeCode::SameAsInput;
    FormatOrderList InputOrder = DefaultFormatOrder;
    FormatOrderList OutputOrder = DefaultFormatOrder;
    bool ExactMatchInput = true;
    bool ExactMatchOutput = true;
    bool NegativeInputHeight = true;
    bool NegativeOutputHeight = true;

    CropType Crop = CropType::MonitorRatio;
    CropDirections Directions = CropDirections::Both;
    double AspectX = 4;
    double AspectY = 3;
    double LeftWeight = 1;
    double RightWeight = 1;
    double TopWeight = 1;
    double BottomWeight = 1;
    int HorizontalTolerance = 5;
    int VerticalTolerance = 5;
    int VideoAlignX = 4;
    int VideoAlignY = 2;
    bool RemoveBlackBordersX = false;
    bool RemoveBlackBordersY = false;

    PARResizeMode PARHandleResize = PARResizeMode::Downscale;
    ResizeMethod PARResampleFilter = ResizeMethod::BiLinear;
    std::uint8_t PARGDIPlusResizeType = 0;
    int PARResampleScale = 0;

    bool ResizeToScreen = false;
    int MaximumInputResizeWidth = 720;
    int MaximumInputResizeHeight = 576;
    ResizeMethod ResizeResampleFilter = ResizeMethod::BiLinear;
    std::uint8_t ResizeGDIPlusResizeType = 0;
    int ResizeResampleScale = 0;

    bool UseMMX = true;
    bool UseSSE2 = true;
    bool UseMultithreading = true;
    bool ControlProcessors = true;
    int ThreadsPerProcessor = 1;
    ThreadPriority Priority = ThreadPriority::TimeCritical;
    QualityLevel Quality = QualityLevel::High;
    QuantizationType Quantization = QuantizationType::DitheredNearest;
    DitheringType Dithering = DitheringType::FloydSteinberg;

    bool ControlFFDShow = true;
    bool ControlVobSub = true;
    int SubtitleBorder = 20;
    double SubtitleMultiplyer = 1;
    SubtitleDefaults Subtitles{};
};

enum class StoredAs : std::uint8_t { Boolean, Byte, Integer, Double, DecimalText };

// A numeric setting. Its values travel as doubles, which hold every one of them exactly.
struct SettingRow {
    using Getter = double (*)(const FramclipperSettings&);

    const char* Name;  // Of the registry value.
    StoredAs Kind;
    double Min, Max;  // What its readers can work with.
    Getter Get;
    void (*Set)(FramclipperSettings&, double);

    // The operators would raise a floating-point exception for a NaN, on which some hosts trap.
    bool Accepts(double value) const {
        return std::isgreaterequal(value, Min) && std::islessequal(value, Max);
    }
    // Takes a value from the registry or a saved graph. A byte setting keeps the low 8 bits, and a value
    // out of range changes nothing.
    void Load(FramclipperSettings& settings, double value) const;
};

// All but the two order lists and the subtitle filters' own values, in the order in which they are saved.
std::span<const SettingRow> SettingsTable();

template <auto Member>
double GetSetting(const FramclipperSettings& settings) {
    return static_cast<double>(settings.*Member);
}

// A row is known by its getter.
const SettingRow& FindSetting(SettingRow::Getter getter);

template <auto Member>
const SettingRow& RowOf() {
    return FindSetting(GetSetting<Member>);
}

}  // namespace framclip
