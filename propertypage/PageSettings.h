// The settings that the page edits, in the codes of IFramclipper.
#pragma once

#include <string>

#include "engine/base/Format.h"
#include "engine/base/Modes.h"

namespace framclip {

inline constexpr int Off = 0, On = -1;
inline constexpr int CropToScreen = 0, CropToRatio = 1;
inline constexpr int AutomaticType = 0, SameAsInputType = 1;
inline constexpr int PARNone = 0, PARDownscale = 2;

constexpr int PreferredTypeCode(FormatCode format) {
    return static_cast<int>(format) + 1;
}

// The page's own record, apart from FramclipperSettings. Each field holds what a control shows, in the code
// of the IFramclipper calls that read and write it (a switch as On or Off), so that the exchange passes it to
// its call as it is; the filter's record is named after the registry's values and holds typed ones. The
// defaults need not be the filter's: a page shows them only without a filter, and the presets start from
// them. A value that no control can show, such as an integer zoom, stays as it was read until the user picks
// another.
struct PageSettings {
    int CropType = CropToScreen;
    double CropAspectX = 4, CropAspectY = 3;
    bool CropAspectReadable = true;  // False while either of its edit boxes holds no number.
    double LeftWeight = 1, RightWeight = 1, TopWeight = 1, BottomWeight = 1;
    int CropDirections = 0;
    int HorizontalTolerance = 5, VerticalTolerance = 5;

    int ForceCompatibility = Off;
    int LoadFFDShow = Off, LoadVobSub = Off;
    int ControlFFDShow = On, ControlVobSub = On;
    int AutoLoad = On;
    int HandleDVD = Off;

    int Quality = int(QualityLevel::High);
    int UseMMX = On, UseSSE2 = On;
    int UseMultithreading = On;
    int ThreadsPerProcessor = 1;

    int PreferredInputType = AutomaticType, PreferredOutputType = AutomaticType;
    std::wstring PreferredInputOrder, PreferredOutputOrder;
    int AcceptNegativeInputHeight = Off, AcceptNegativeOutputHeight = Off;
    int InputExactMatch = Off, OutputExactMatch = Off;
    int HandleInterlacedVideo = Off;

    int HandlePARResize = PARDownscale;
    int PARResizeMethod = int(ResizeMethod::BiLinear);
    int RemoveBordersY = Off;
    int ResizeToScreenDimensions = Off;
    int ScreenResizeMethod = int(ResizeMethod::BiLinear);
    int MaxInputResizeWidth = 720, MaxInputResizeHeight = 576;

    int Quantization = int(QuantizationType::FastDitheredPalette);
    int Dithering = int(DitheringType::FloydSteinberg);
};

}  // namespace framclip
