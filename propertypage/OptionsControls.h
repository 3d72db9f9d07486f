// Which control of the Options tab edits which setting, and when it can be used.
#pragma once

#include <initializer_list>

#include "propertypage/Choices.h"
#include "propertypage/Presets.h"
#include "propertypage/Resources.h"

namespace framclip::options {

using S = PageSettings;

// Ties a control to a setting through a pointer to member, so that one loop can serve the whole
// table in both directions. `Checked` is the value that a tick stands for, for settings whose
// ticked state is not On.
struct CheckBox {
    int Id;
    int S::*Field;
    int Checked = On;
};
// The quality box is the one entry with its own ticked value, since Quality holds a level and not
// a switch.
inline constexpr CheckBox CheckBoxes[] = {
    {IDC_ForceCompatibility, &S::ForceCompatibility},
    {IDC_LoadFFDShow, &S::LoadFFDShow},
    {IDC_LoadVobSub, &S::LoadVobSub},
    {IDC_UseFFDShow, &S::ControlFFDShow},
    {IDC_UseVobSub, &S::ControlVobSub},
    {IDC_Autoload, &S::AutoLoad},
    {IDC_HandleDVD, &S::HandleDVD},
    {IDC_HQCheckBox, &S::Quality, int(QualityLevel::High)},
    {IDC_UseMMXCheckBox, &S::UseMMX},
    {IDC_UseSSE2CheckBox, &S::UseSSE2},
    {IDC_InputNegativeOK, &S::AcceptNegativeInputHeight},
    {IDC_InputExactMatch, &S::InputExactMatch},
    {IDC_HandleInterlacedVideo, &S::HandleInterlacedVideo},
    {IDC_OutputNegativeOK, &S::AcceptNegativeOutputHeight},
    {IDC_OutputExactMatch, &S::OutputExactMatch},
    {IDC_RemoveBlackY, &S::RemoveBordersY},
    {IDC_ResizeToScreen, &S::ResizeToScreenDimensions},
    {IDC_UseMultiCore, &S::UseMultithreading},
};

// `Items` is a function, so the list is built when it is asked for. The field holds the Code of a
// Choice, not its position, and the two differ in lists such as the resize methods.
struct DropDown {
    int Id;
    int S::*Field;
    Choices (*Items)();
};
// The two resize methods are separate settings that share one list.
inline constexpr DropDown DropDowns[] = {
    {IDC_CropDirections, &S::CropDirections, CropDirectionChoices},
    {IDC_InputFormat, &S::PreferredInputType, InputTypeChoices},
    {IDC_OutputFormat, &S::PreferredOutputType, OutputTypeChoices},
    {IDC_HandlePARResize, &S::HandlePARResize, PARResizeChoices},
    {IDC_PARResizeMethod, &S::PARResizeMethod, ResizeMethodChoices},
    {IDC_ResizeMethod, &S::ScreenResizeMethod, ResizeMethodChoices},
    {IDC_QuantizationComboBox, &S::Quantization, QuantizationChoices},
    {IDC_DitheringComboBox, &S::Dithering, DitheringChoices},
    {IDC_ThreadsPerProcessor, &S::ThreadsPerProcessor, ThreadChoices},
};

// These are texts, not numbers. The last entry names no ratio, so code that splits a text at the
// colon has to treat it apart.
inline constexpr const wchar_t* ListedAspects[] = {L"4:3",      L"16:9",      L"16:10", L"20:10",
                                                   L"1280:720", L"1920:1080", L"Custom"};

struct DecimalBox {
    int Id;
    double S::*Field;
};
// Double fields, which keep a typed fraction; the whole-number boxes below have int fields.
inline constexpr DecimalBox DecimalBoxes[] = {
    {IDC_AspectX, &S::CropAspectX},     {IDC_AspectY, &S::CropAspectY}, {IDC_LeftWeight, &S::LeftWeight},
    {IDC_RightWeight, &S::RightWeight}, {IDC_TopWeight, &S::TopWeight}, {IDC_BottomWeight, &S::BottomWeight},
};

inline constexpr int LargestUpDownValue = 16000;

// An UpDownId of 0 means that the box has no up-down control, as with the two tolerances.
struct WholeBox {
    int Id;
    int S::*Field;
    int UpDownId = 0;  // With one, what is typed is held to its range.
};
inline constexpr WholeBox WholeBoxes[] = {
    {IDC_HTolerance, &S::HorizontalTolerance},
    {IDC_VTolerance, &S::VerticalTolerance},
    {IDC_MaxResizeInputW, &S::MaxInputResizeWidth, IDC_MaxResizeIW},
    {IDC_MaxResizeInputH, &S::MaxInputResizeHeight, IDC_MaxResizeIH},
};

struct PresetButton {
    int Id;
    Preset Gives;
};
// The Reset button is a preset like the others and gives Standard.
inline constexpr PresetButton PresetButtons[] = {
    {IDC_Optimal, Preset::Optimal},
    {IDC_Fast, Preset::Fast},
    {IDC_Compatible, Preset::Compatible},
    {IDC_Reset, Preset::Standard},
};

// The one output format that the two format choices name, or AutomaticType.
constexpr int NamedOutputType(const S& settings) {
    // With the output "Same as input" and the input RGB8 this gives RGB8. If the input is
    // Automatic too, the result is AutomaticType, as no single format is named.
    return settings.PreferredOutputType == SameAsInputType ? settings.PreferredInputType
                                                           : settings.PreferredOutputType;
}

// Tells whether the output could turn out to be one of `formats`. For {RGB8}, a named RGB8 gives
// true and a named RGB565 gives false.
constexpr bool OutputMayBe(const S& settings, std::initializer_list<FormatCode> formats) {
    const int named = NamedOutputType(settings);
    for (const FormatCode format : formats) {
        // Settings store type codes, not FormatCode values, so the format is converted before
        // comparing.
        if (named == PreferredTypeCode(format))
            return true;
    }
    // An automatic output may still end up as one of the formats, so the answer stays yes.
    return named == AutomaticType;
}

// The controls are enabled while they can have an effect. Quantization and Dithering stay enabled more
// widely: with the output "Same as input" they act only where the picture goes through RGB32 on the way.
struct EnableRule {
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    // It sees the settings alone, so a rule cannot depend on the state of a window.
    bool (*Counts)(const S& settings);
    std::initializer_list<int> Ids;
};
// A rule covers the labels and up-down controls along with the box they belong to, so that they
// change together. No id stands in two rules, so a single condition decides for each control
// listed; a control that needs two conditions should have them joined in one rule.
inline constexpr EnableRule EnableRules[] = {
    {[](const S& s) { return s.CropType == CropToRatio; },
     {IDC_AspectX, IDC_AspectColon, IDC_AspectY, IDC_AspectList}},
    {[](const S& s) { return s.PreferredInputType == AutomaticType; },
     {IDC_PreferredInputOrder, IDC_InputUpDown, IDC_InputExactMatch}},
    {[](const S& s) { return s.PreferredOutputType == AutomaticType; },
     {IDC_PreferredOutputOrder, IDC_OutputUpDown, IDC_OutputExactMatch}},
    // Interlaced input is refused only for the resize to the screen.
    {[](const S& s) { return s.ResizeToScreenDimensions == On; },
     {IDC_ResizeMethodLabel, IDC_ResizeMethod, IDC_MaxResizeLabel, IDC_MaxResizeInputW, IDC_MaxResizeIW,
      IDC_MaxResizeTimes, IDC_MaxResizeInputH, IDC_MaxResizeIH, IDC_HandleInterlacedVideo}},
    // The bars are taken off only while the pixels are made square.
    {[](const S& s) { return s.HandlePARResize != PARNone; },
     {IDC_PARResizeMethodLabel, IDC_PARResizeMethod, IDC_RemoveBlackY}},
    {[](const S& s) { return OutputMayBe(s, {FormatCode::RGB8}); },
     {IDC_QuantizationLabel, IDC_QuantizationComboBox}},
    {[](const S& s) {
         // Either 16-bit format is enough: an output of RGB565 enables dithering, while RGB8
         // enables quantization instead.
         return OutputMayBe(s, {FormatCode::RGB555, FormatCode::RGB565});
     },
     {IDC_DitheringLabel, IDC_DitheringComboBox}},
    {[](const S& s) { return s.UseMultithreading == On; }, {IDC_ThreadsPerProcessor}},
};

// One text can serve several controls, such as the input and output versions of the same box.
struct Hint {
    const wchar_t* Text;
    std::initializer_list<int> Ids;
};
inline constexpr Hint Hints[] = {
    {L"Reorder media types", {IDC_InputUpDown, IDC_OutputUpDown}},
    {L"Ctrl+Up and Ctrl+Down move the selected type", {IDC_PreferredInputOrder, IDC_PreferredOutputOrder}},
    {L"Accept negative height", {IDC_InputNegativeOK, IDC_OutputNegativeOK}},
    {L"Quantization is used only when output is 8 bit indexed color image", {IDC_QuantizationComboBox}},
    {L"Dithering is used only when output is 16 bit RGB555 or RGB565 color image", {IDC_DitheringComboBox}},
};

// The signs between paired boxes. The first and the last also appear in EnableRules, so they can
// be bold and disabled at once.
inline constexpr int BoldLabels[] = {IDC_AspectColon, IDC_SidesColon, IDC_EndsColon, IDC_MaxResizeTimes};

}  // namespace framclip::options
