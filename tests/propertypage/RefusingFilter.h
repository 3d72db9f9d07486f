// A filter that refuses the calls it is told to, as a filter in some state the page cannot bring about
// would, and hands every other call to a real one.
#pragma once

#include <functional>
#include <set>
#include <string_view>

#include "filter/IFramclipper.h"
#include "platform/dshow/Unknown.h"

namespace framclip::test {

// Each method looks its own name up in `Refused`, then either returns `Answer` at once or passes
// its arguments to the real filter and returns the outcome. The public fields are read anew in
// each call, so a test can change them while the caller already holds the object. ReconnectOutput
// is written out by hand because it also counts its calls and runs a callback before it decides.
// Nothing here locks, so a test that changes the fields from another thread must keep that apart
// from the calls itself.
class RefusingFilter final : public Implements<TBCUnknown, IFramclipper> {
public:
    // Takes over the reference that the caller passes in. A null filter is accepted here and fails
    // at the first call that is not refused.
    explicit RefusingFilter(ComPtr<IFramclipper> filter) : FFilter(std::move(filter)) {}

    // Names of methods, which give this answer and leave the filter alone.
    std::set<std::string_view> Refused;
    // One answer serves all the refused names, so two methods cannot refuse with different codes
    // at the same time. A success code works too: the caller then hears of success although the
    // real filter was never asked.
    HRESULT Answer = E_INVALIDARG;
    // Runs in the middle of every ReconnectOutput, as a message handled while it waits would.
    std::function<void()> WhileReconnecting;
    // Counts attempts, not successes: a refused call adds one as well.
    int Reconnections = 0;

    STDMETHODIMP ReconnectOutput() override {
        // Counted before the callback runs, so that the callback sees the number of the call it is
        // in, 1 for the first. A callback that calls ReconnectOutput again enters here once more
        // and must end that recursion itself.
        ++Reconnections;
        // Calling an empty std::function throws, so the callback may be left unset only because of
        // this test.
        if (WhileReconnecting)
            WhileReconnecting();
        // Looked up after the callback, which can therefore add or remove the name and so decide
        // the outcome of this very call.
        return Refused.contains("ReconnectOutput") ? Answer : FFilter->ReconnectOutput();
    }

// #Method turns the name into the string that is looked up, so an entry in `Refused` must match it
// letter for letter; a misspelt one refuses nothing and gives no error. The set holds views, so
// the names put in it must outlive it, as literals do. The parentheses round the last two
// arguments keep their commas from splitting them, and become those of the declaration and of the
// call: (double x, double y) and (x, y).
#define FORWARD(Method, Parameters, Arguments)                                 \
    STDMETHODIMP Method Parameters override {                                  \
        return Refused.contains(#Method) ? Answer : FFilter->Method Arguments; \
    }
    // A refused getter leaves the caller's variable as it was, because nothing here writes to it.
    // `override` stops the build when a parameter list no longer matches the interface.
    FORWARD(SetAutoLoad, (BOOL on), (on))
    FORWARD(GetAutoLoad, (BOOL * on), (on))
    FORWARD(SetHandleInterlacedVideo, (BOOL on), (on))
    FORWARD(GetHandleInterlacedVideo, (BOOL * on), (on))
    FORWARD(SetHandleDVD, (BOOL on), (on))
    FORWARD(GetHandleDVD, (BOOL * on), (on))
    FORWARD(SetLoadFFDShow, (BOOL on), (on))
    FORWARD(GetLoadFFDShow, (BOOL * on), (on))
    FORWARD(SetLoadVobSub, (BOOL on), (on))
    FORWARD(GetLoadVobSub, (BOOL * on), (on))
    FORWARD(SetUseMMX, (BOOL on), (on))
    FORWARD(GetUseMMX, (BOOL * on), (on))
    FORWARD(SetUseSSE2, (BOOL on), (on))
    FORWARD(GetUseSSE2, (BOOL * on), (on))
    FORWARD(SetUseMultithreading, (BOOL on), (on))
    FORWARD(GetUseMultithreading, (BOOL * on), (on))
    FORWARD(SetControlProcessors, (BOOL on), (on))
    FORWARD(GetControlProcessors, (BOOL * on), (on))
    FORWARD(SetThreadsPerProcessor, (int count), (count))
    FORWARD(GetThreadsPerProcessor, (int* count), (count))
    FORWARD(SetThreadPriority, (int priority), (priority))
    FORWARD(GetThreadPriority, (int* priority), (priority))
    FORWARD(SetQualityLevel, (int level), (level))
    FORWARD(GetQualityLevel, (int* level), (level))
    FORWARD(SetAcceptNegativeInputHeight, (BOOL on), (on))
    FORWARD(GetAcceptNegativeInputHeight, (BOOL * on), (on))
    FORWARD(SetAcceptNegativeOutputHeight, (BOOL on), (on))
    FORWARD(GetAcceptNegativeOutputHeight, (BOOL * on), (on))
    FORWARD(GetInputMediaType, (AM_MEDIA_TYPE * type), (type))
    FORWARD(GetOutputMediaType, (AM_MEDIA_TYPE * type), (type))
    FORWARD(SetOutputQuantizationType, (int mode), (mode))
    FORWARD(GetOutputQuantizationType, (int* mode), (mode))
    FORWARD(SetOutputDitheringType, (int mode), (mode))
    FORWARD(GetOutputDitheringType, (int* mode), (mode))
    FORWARD(GetInputConnectionMediaType, (AM_MEDIA_TYPE * type), (type))
    FORWARD(GetOutputConnectionMediaType, (AM_MEDIA_TYPE * type), (type))
    FORWARD(GetInputVideoSize, (int* width, int* height), (width, height))
    FORWARD(GetOutputVideoSize, (int* width, int* height), (width, height))
    FORWARD(SetCropType, (int type), (type))
    FORWARD(GetCropType, (int* type), (type))
    FORWARD(SetCropAspectRatio, (double x, double y), (x, y))
    FORWARD(GetCropAspectRatio, (double* x, double* y), (x, y))
    FORWARD(SetCropSidesRatio, (double left, double right, double top, double bottom),
            (left, right, top, bottom))
    FORWARD(GetCropSidesRatio, (double* left, double* right, double* top, double* bottom),
            (left, right, top, bottom))
    FORWARD(SetPreferredInputType, (int code), (code))
    FORWARD(GetPreferredInputType, (int* code), (code))
    FORWARD(SetPreferredOutputType, (int code), (code))
    FORWARD(GetPreferredOutputType, (int* code), (code))
    FORWARD(SetPreferredInputOrder, (LPCWSTR order), (order))
    FORWARD(GetPreferredInputOrder, (LPWSTR order), (order))
    FORWARD(SetPreferredOutputOrder, (LPCWSTR order), (order))
    FORWARD(GetPreferredOutputOrder, (LPWSTR order), (order))
    FORWARD(SetInputExactMatch, (BOOL on), (on))
    FORWARD(GetInputExactMatch, (BOOL * on), (on))
    FORWARD(SetOutputExactMatch, (BOOL on), (on))
    FORWARD(GetOutputExactMatch, (BOOL * on), (on))
    FORWARD(SetCropTolerance, (int horizontal, int vertical), (horizontal, vertical))
    FORWARD(GetCropTolerance, (int* horizontal, int* vertical), (horizontal, vertical))
    FORWARD(SetCropDirections, (int directions), (directions))
    FORWARD(GetCropDirections, (int* directions), (directions))
    FORWARD(SetHandlePARResize, (int mode), (mode))
    FORWARD(GetHandlePARResize, (int* mode), (mode))
    FORWARD(SetPARResizeMethod, (int code), (code))
    FORWARD(GetPARResizeMethod, (int* code), (code))
    FORWARD(SetResizeToScreenDimensions, (BOOL on), (on))
    FORWARD(GetResizeToScreenDimensions, (BOOL * on), (on))
    FORWARD(SetMaxInputResizeSize, (int width, int height), (width, height))
    FORWARD(GetMaxInputResizeSize, (int* width, int* height), (width, height))
    FORWARD(SetResizeMethod, (int code), (code))
    FORWARD(GetResizeMethod, (int* code), (code))
    FORWARD(SetRemoveBordersX, (BOOL on), (on))
    FORWARD(GetRemoveBordersX, (BOOL * on), (on))
    FORWARD(SetRemoveBordersY, (BOOL on), (on))
    FORWARD(GetRemoveBordersY, (BOOL * on), (on))
    FORWARD(SetControlFFDShow, (BOOL on), (on))
    FORWARD(GetControlFFDShow, (BOOL * on), (on))
    FORWARD(SetControlVobSub, (BOOL on), (on))
    FORWARD(GetControlVobSub, (BOOL * on), (on))
    FORWARD(SetForceCompatibility, (BOOL on), (on))
    FORWARD(GetForceCompatibility, (BOOL * on), (on))
    FORWARD(SaveSettings, (), ())
    FORWARD(SaveGraph, (LPCWSTR fileName), (fileName))
#undef FORWARD

private:
    // Const, so one wrapper speaks for the same filter all its life and holds a reference to it
    // until the end.
    const ComPtr<IFramclipper> FFilter;
};

}  // namespace framclip::test
