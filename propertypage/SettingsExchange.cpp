/*
 * Carries settings between the page's record and the filter's COM interface by way of a constant
 * table that pairs getters with setters. The constructor runs the loads to fill FKnown, the record
 * of what the filter holds. Apply walks the same table in order, sends what differs from FKnown
 * and stops at the first refusal. Once the table is through, it has the filter store its settings
 * and reconnect its output, and a failure comes back as a result with a status text.
 */
#include "propertypage/SettingsExchange.h"

#include <cwchar>

namespace framclip {
namespace {

// A refusal always ends the Apply.
enum class Rule {
    Usual,   // Sent when it differs.
    Always,  // Sent even when it does not differ.
};

// One getter and its setter.
struct Step {
    // These are plain function pointers: the lambdas in Setting capture nothing, so they convert,
    // and the table can be constexpr.
    void (*Load)(IFramclipper& filter, PageSettings& known);
    bool (*Differs)(const PageSettings& wanted, const PageSettings& known);
    // Brings `known` up to date only if the filter accepts, so that the next Apply tries again.
    HRESULT (*Send)(IFramclipper& filter, const PageSettings& wanted, PageSettings& known);
    const wchar_t* Call;  // As the status line names it.
    Rule When;
};

// The result is not looked at: a number that the getter leaves unwritten keeps its default from
// PageSettings.
template <class Getter, class... Numbers>
void Read(IFramclipper& filter, Getter getter, Numbers&... numbers) {
    (filter.*getter)(&numbers...);
}

// Chosen over the pack for a std::wstring, as the more specialised overload. The extra character
// is for the closing zero, and a failed call leaves the order as it was.
template <class Getter>
void Read(IFramclipper& filter, Getter getter, std::wstring& order) {
    wchar_t text[OrderTextCapacity + 1] = {};
    if (SUCCEEDED((filter.*getter)(text)))
        order = text;
}

auto Argument(auto number) {
    return number;
}

// The pointer is good for as long as `wanted` lives unchanged, which outlasts the setter's call.
const wchar_t* Argument(const std::wstring& text) {
    return text.c_str();
}

// Fields must stand in the order of the parameters of both calls, because the packs expand in that
// order.
template <auto Getter, auto Setter, auto... Fields>
constexpr Step Setting(const wchar_t* call, Rule when = Rule::Usual) {
    return {[](IFramclipper& filter, PageSettings& known) { Read(filter, Getter, known.*Fields...); },
            [](const PageSettings& wanted, const PageSettings& known) {
                // One differing field sends them all: changing the aspect from 4:3 to 4:1 calls
                // SetCropAspectRatio(4, 1).
                return ((wanted.*Fields != known.*Fields) || ...);
            },
            [](IFramclipper& filter, const PageSettings& wanted, PageSettings& known) {
                const HRESULT result = (filter.*Setter)(Argument(wanted.*Fields)...);
                // Anything but S_OK counts as a refusal, S_FALSE included.
                if (result == S_OK)
                    ((known.*Fields = wanted.*Fields), ...);
                return result;
            },
            call, when};
}

using I = IFramclipper;
using S = PageSettings;

// In the order of sending. What a running filter refuses comes last, so that the rest reaches it.
constexpr Step Steps[] = {
    Setting<&I::GetQualityLevel, &I::SetQualityLevel, &S::Quality>(L"SetQualityLevel()"),
    Setting<&I::GetUseMMX, &I::SetUseMMX, &S::UseMMX>(L"SetUseMMX()"),
    Setting<&I::GetUseSSE2, &I::SetUseSSE2, &S::UseSSE2>(L"SetUseSSE2()"),
    Setting<&I::GetUseMultithreading, &I::SetUseMultithreading, &S::UseMultithreading>(
        L"SetUseMultithreading"),
    Setting<&I::GetThreadsPerProcessor, &I::SetThreadsPerProcessor, &S::ThreadsPerProcessor>(
        L"SetThreadsPerProcessor"),
    Setting<&I::GetCropType, &I::SetCropType, &S::CropType>(L"SetCropType()"),
    Setting<&I::GetCropAspectRatio, &I::SetCropAspectRatio, &S::CropAspectX, &S::CropAspectY>(
        L"SetCropAspectRatio()"),
    Setting<&I::GetCropSidesRatio, &I::SetCropSidesRatio, &S::LeftWeight, &S::RightWeight, &S::TopWeight,
            &S::BottomWeight>(L"SetCropSidesRatio()"),
    Setting<&I::GetCropDirections, &I::SetCropDirections, &S::CropDirections>(L"SetCropDirections()"),
    Setting<&I::GetPreferredInputType, &I::SetPreferredInputType, &S::PreferredInputType>(
        L"SetPreferredInputType"),
    Setting<&I::GetPreferredOutputType, &I::SetPreferredOutputType, &S::PreferredOutputType>(
        L"SetPreferredOutputType"),
    // The order lists report under the type setters' names on purpose, as the page always has.
    Setting<&I::GetPreferredInputOrder, &I::SetPreferredInputOrder, &S::PreferredInputOrder>(
        L"SetPreferredInputType"),
    Setting<&I::GetPreferredOutputOrder, &I::SetPreferredOutputOrder, &S::PreferredOutputOrder>(
        L"SetPreferredOutputType"),
    Setting<&I::GetCropTolerance, &I::SetCropTolerance, &S::HorizontalTolerance, &S::VerticalTolerance>(
        L"SetCropTolerance", Rule::Always),
    Setting<&I::GetOutputQuantizationType, &I::SetOutputQuantizationType, &S::Quantization>(
        L"SetOutputQuantizationType"),
    Setting<&I::GetOutputDitheringType, &I::SetOutputDitheringType, &S::Dithering>(L"SetOutputDitheringType"),
    Setting<&I::GetInputExactMatch, &I::SetInputExactMatch, &S::InputExactMatch>(L"SetInputExactMatch"),
    Setting<&I::GetOutputExactMatch, &I::SetOutputExactMatch, &S::OutputExactMatch>(L"SetOutputExactMatch"),
    Setting<&I::GetForceCompatibility, &I::SetForceCompatibility, &S::ForceCompatibility>(
        L"SetForceCompatibility"),
    Setting<&I::GetLoadFFDShow, &I::SetLoadFFDShow, &S::LoadFFDShow>(L"SetLoadFFDShow"),
    Setting<&I::GetControlFFDShow, &I::SetControlFFDShow, &S::ControlFFDShow>(L"SetControlFFDShow"),
    Setting<&I::GetLoadVobSub, &I::SetLoadVobSub, &S::LoadVobSub>(L"SetLoadVobSub"),
    Setting<&I::GetControlVobSub, &I::SetControlVobSub, &S::ControlVobSub>(L"SetControlVobSub"),
    Setting<&I::GetAutoLoad, &I::SetAutoLoad, &S::AutoLoad>(L"SetAutoLoad"),
    Setting<&I::GetHandleDVD, &I::SetHandleDVD, &S::HandleDVD>(L"SetHandleDVD"),
    Setting<&I::GetHandleInterlacedVideo, &I::SetHandleInterlacedVideo, &S::HandleInterlacedVideo>(
        L"SetHandleInterlacedVideo"),
    Setting<&I::GetPARResizeMethod, &I::SetPARResizeMethod, &S::PARResizeMethod>(L"SetPARResizeMethod()"),
    Setting<&I::GetResizeMethod, &I::SetResizeMethod, &S::ScreenResizeMethod>(L"SetResizeMethod"),
    Setting<&I::GetHandlePARResize, &I::SetHandlePARResize, &S::HandlePARResize>(L"SetHandlePARResize"),
    Setting<&I::GetRemoveBordersY, &I::SetRemoveBordersY, &S::RemoveBordersY>(L"SetRemoveBordersY"),
    Setting<&I::GetResizeToScreenDimensions, &I::SetResizeToScreenDimensions, &S::ResizeToScreenDimensions>(
        L"SetResizeToScreenDimensions"),
    Setting<&I::GetMaxInputResizeSize, &I::SetMaxInputResizeSize, &S::MaxInputResizeWidth,
            &S::MaxInputResizeHeight>(L"SetMaxInputResizeSize"),
    Setting<&I::GetAcceptNegativeInputHeight, &I::SetAcceptNegativeInputHeight,
            &S::AcceptNegativeInputHeight>(L"SetAcceptNegativeInputHeight"),
    Setting<&I::GetAcceptNegativeOutputHeight, &I::SetAcceptNegativeOutputHeight,
            &S::AcceptNegativeOutputHeight>(L"SetAcceptNegativeOutputHeight"),
};

ApplyOutcome Failure(const wchar_t* call, HRESULT result) {
    wchar_t status[80];
    // E_FAIL from SetAutoLoad reads "SetAutoLoad Failed! 80004005". The longest call name in the
    // table makes 46 characters, well within the 80.
    std::swprintf(status, std::size(status), L"%ls Failed! %08lX", call, result);
    return {result, status};
}

}  // namespace

// The pointer must not be null, since each Load gets a reference made from it. The body uses
// FFramclipper because `filter` is empty after the move.
SettingsExchange::SettingsExchange(ComPtr<IFramclipper> filter) : FFramclipper(std::move(filter)) {
    for (const Step& step : Steps)
        step.Load(*FFramclipper.Get(), FKnown);
}

ApplyOutcome SettingsExchange::Apply(PageSettings wanted) {
    // Taking over the known ratio makes the step see no difference, so it is not sent. With 4:3
    // known, 16 typed and the other box blank, the record holds 16:3, a ratio nobody asked for;
    // the other settings still go out.
    if (!wanted.CropAspectReadable) {
        wanted.CropAspectX = FKnown.CropAspectX;
        wanted.CropAspectY = FKnown.CropAspectY;
    }

    for (const Step& step : Steps) {
        if (step.When != Rule::Always && !step.Differs(wanted, FKnown))
            continue;
        // Steps before a refusal stay in force and are recorded in FKnown, so the next Apply
        // passes over them, except for a step under Rule::Always, and tries the refused one again.
        // Nothing is stored or reconnected this time.
        if (const HRESULT result = step.Send(*FFramclipper.Get(), wanted, FKnown); result != S_OK)
            return Failure(step.Call, result);
    }

    // The filter has the new settings now, so they take effect even if they cannot be stored.
    const HRESULT saved = FFramclipper->SaveSettings();
    const HRESULT reconnected = FFramclipper->ReconnectOutput();
    // If both calls failed, the storing is the one reported. FKnown already matches what was sent,
    // so repeating the same Apply sends just the tolerances, then stores and reconnects once more.
    if (saved != S_OK)
        return Failure(L"SaveSettings", saved);
    if (reconnected != S_OK)
        return Failure(L"ReconnectOutput()", reconnected);
    return {};
}

}  // namespace framclip
