/*
 * Lets a COM client read and change the filter's settings and ask about its pins, even while the
 * graph is streaming. A setter names the settings it writes and a set of rules; Set checks the
 * running state and the values, waits for a frame boundary if the rules ask for it, stores under
 * the state lock and, where needed, clears SettingsApplied. Get reads under the same lock and
 * turns the values into the interface's plain numbers. Resize methods and format orders go through
 * helpers of their own, because their outside form differs from what is stored.
 */
#include "filter/SettingsInterface.h"

#include <algorithm>

#include "filter/Framclipper.h"
#include "filter/GraphFile.h"
#include "filter/IFramclipper.h"
#include "filter/RegistryStore.h"
#include "platform/os/AnsiText.h"

namespace framclip {
namespace {

using S = FramclipperSettings;

// What a setter does besides storing its value.
struct Rules {
    // While the graph runs, the setter waits for a frame boundary before it stores, so the call
    // can block for a while.
    bool HandShakes = true;
    bool Reapplies = false;  // The pipeline is set up anew before the next frame.
    // The setter answers E_UNEXPECTED in the running state and stores nothing; paused and stopped
    // graphs accept it.
    bool RefusedWhileRunning = false;
};
constexpr Rules Quietly{.HandShakes = false};
constexpr Rules Plainly{};
constexpr Rules Reapply{.Reapplies = true};
constexpr Rules NotRunning{.RefusedWhileRunning = true};
constexpr Rules Reshape{.Reapplies = true, .RefusedWhileRunning = true};

// How a setting looks from outside.
int Outward(bool on) {
    // On goes out as -1, with all bits set, so a caller has to test for nonzero and not compare
    // with TRUE, which is 1.
    return on ? -1 : 0;
}
// Being an exact match and no template, this overload wins over the one below for a double;
// without it a ratio of 1.85 would go out as 1.
double Outward(double value) {
    return value;
}
int Outward(auto value) {
    return static_cast<int>(value);
}

// A null `type` is handed to the pin even when the pin is unconnected, so the pin's own answer to
// null comes before VFW_E_NOT_CONNECTED.
HRESULT CopyConnectionType(TBCBasePin& pin, AM_MEDIA_TYPE* type) {
    return !type || pin.IsConnected() ? pin.ConnectionMediaType(type) : VFW_E_NOT_CONNECTED;
}

// Both pointers are required, and neither is written unless the call succeeds. The height keeps
// the sign it has in the bitmap header, so a top-down RGB picture reports a negative one.
HRESULT VideoSize(TBCBasePin& pin, int* width, int* height) {
    if (!width || !height)
        return E_POINTER;
    return Guarded([&] {
        // The header found below points into this object's format block, so the object has to live
        // until both numbers are read.
        const MediaType type = pin.CurrentMediaType();
        const BITMAPINFOHEADER* header = GetBitmapInfoHeader(type);
        if (!header)
            return VFW_E_NOT_CONNECTED;
        *width = header->biWidth;
        *height = header->biHeight;
        return S_OK;
    });
}

// Keeps no settings itself: whatever it reads or writes is in the shared state or on the filter's
// pins. A setter and its getter name the same member as template argument, so a change to one of
// the pair has to be made to the other too.
class SettingsInterface final : public Implements<TBCUnknown, IFramclipper> {
public:
    SettingsInterface(TFramclipper& filter, SharedState& state)
        : Implements(filter.Owner()), FFilter(filter), FState(state) {}

    // Surroundings::Autoload reads this one, working from a copy of the settings made under the
    // lock, so the store needs no frame boundary.
    STDMETHODIMP SetAutoLoad(BOOL on) override { return Set<&S::Autoload>(Quietly, on); }
    STDMETHODIMP GetAutoLoad(BOOL* on) override { return Get<&S::Autoload>(on); }
    STDMETHODIMP SetHandleInterlacedVideo(BOOL on) override {
        return Set<&S::AllowInterlacedVideo>(Quietly, on);
    }
    STDMETHODIMP GetHandleInterlacedVideo(BOOL* on) override { return Get<&S::AllowInterlacedVideo>(on); }
    STDMETHODIMP SetHandleDVD(BOOL on) override { return Set<&S::HandleDVD>(Quietly, on); }
    // Unlike the other getters, this one waits for a frame boundary in the running state before it
    // reads, and so it can block. Its setter does not wait.
    STDMETHODIMP GetHandleDVD(BOOL* on) override {
        HandShake();
        return Get<&S::HandleDVD>(on);
    }
    // Consulted by Surroundings::InputConnected when a new input connection is made; switching it
    // off later does not unload a companion that is already there.
    STDMETHODIMP SetLoadFFDShow(BOOL on) override { return Set<&S::LoadFFDShow>(Plainly, on); }
    STDMETHODIMP GetLoadFFDShow(BOOL* on) override { return Get<&S::LoadFFDShow>(on); }
    STDMETHODIMP SetLoadVobSub(BOOL on) override { return Set<&S::LoadVobSub>(Plainly, on); }
    STDMETHODIMP GetLoadVobSub(BOOL* on) override { return Get<&S::LoadVobSub>(on); }
    // Reapply leaves the new value in the settings at once, but clears SettingsApplied as well,
    // because a pipeline that is already set up would otherwise go on with the old choice.
    STDMETHODIMP SetUseMMX(BOOL on) override { return Set<&S::UseMMX>(Reapply, on); }
    STDMETHODIMP GetUseMMX(BOOL* on) override { return Get<&S::UseMMX>(on); }
    STDMETHODIMP SetUseSSE2(BOOL on) override { return Set<&S::UseSSE2>(Reapply, on); }
    STDMETHODIMP GetUseSSE2(BOOL* on) override { return Get<&S::UseSSE2>(on); }
    STDMETHODIMP SetUseMultithreading(BOOL on) override { return Set<&S::UseMultithreading>(Reapply, on); }
    STDMETHODIMP GetUseMultithreading(BOOL* on) override { return Get<&S::UseMultithreading>(on); }
    STDMETHODIMP SetControlProcessors(BOOL on) override { return Set<&S::ControlProcessors>(Reapply, on); }
    STDMETHODIMP GetControlProcessors(BOOL* on) override { return Get<&S::ControlProcessors>(on); }
    STDMETHODIMP SetThreadsPerProcessor(int count) override {
        return Set<&S::ThreadsPerProcessor>(Reapply, count);
    }
    STDMETHODIMP GetThreadsPerProcessor(int* count) override { return Get<&S::ThreadsPerProcessor>(count); }
    STDMETHODIMP SetThreadPriority(int priority) override { return Set<&S::Priority>(Reapply, priority); }
    STDMETHODIMP GetThreadPriority(int* priority) override { return Get<&S::Priority>(priority); }
    STDMETHODIMP SetQualityLevel(int level) override { return Set<&S::Quality>(Reapply, level); }
    STDMETHODIMP GetQualityLevel(int* level) override { return Get<&S::Quality>(level); }
    // Refused in the running state, yet it does not clear SettingsApplied: the value is merely
    // stored.
    STDMETHODIMP SetAcceptNegativeInputHeight(BOOL on) override {
        return Set<&S::NegativeInputHeight>(NotRunning, on);
    }
    STDMETHODIMP GetAcceptNegativeInputHeight(BOOL* on) override { return Get<&S::NegativeInputHeight>(on); }
    STDMETHODIMP SetAcceptNegativeOutputHeight(BOOL on) override {
        return Set<&S::NegativeOutputHeight>(NotRunning, on);
    }
    STDMETHODIMP GetAcceptNegativeOutputHeight(BOOL* on) override {
        return Get<&S::NegativeOutputHeight>(on);
    }
    // Copies the type kept in the filter's state, which needs no connection;
    // GetInputConnectionMediaType asks the pin for the type it is connected with.
    STDMETHODIMP GetInputMediaType(AM_MEDIA_TYPE* type) override {
        return CopyPreferredType(&FilterState::InputMediaType, type);
    }
    STDMETHODIMP GetOutputMediaType(AM_MEDIA_TYPE* type) override {
        return CopyPreferredType(&FilterState::OutputMediaType, type);
    }
    STDMETHODIMP SetOutputQuantizationType(int mode) override { return Set<&S::Quantization>(Reapply, mode); }
    STDMETHODIMP GetOutputQuantizationType(int* mode) override { return Get<&S::Quantization>(mode); }
    // Stored after the handshake without clearing SettingsApplied, unlike the quantization above.
    STDMETHODIMP SetOutputDitheringType(int mode) override { return Set<&S::Dithering>(Plainly, mode); }
    STDMETHODIMP GetOutputDitheringType(int* mode) override { return Get<&S::Dithering>(mode); }
    STDMETHODIMP GetInputConnectionMediaType(AM_MEDIA_TYPE* type) override {
        return CopyConnectionType(FFilter.Input(), type);
    }
    STDMETHODIMP GetOutputConnectionMediaType(AM_MEDIA_TYPE* type) override {
        return CopyConnectionType(FFilter.Output(), type);
    }
    STDMETHODIMP GetInputVideoSize(int* width, int* height) override {
        return VideoSize(FFilter.Input(), width, height);
    }
    STDMETHODIMP GetOutputVideoSize(int* width, int* height) override {
        return VideoSize(FFilter.Output(), width, height);
    }
    STDMETHODIMP SetCropType(int type) override { return Set<&S::Crop>(Plainly, type); }
    STDMETHODIMP GetCropType(int* type) override { return Get<&S::Crop>(type); }
    // The two numbers are checked together and stored under one lock, so a reader cannot meet a
    // new x beside an old y. With 16 and 9, ComputeCrop aims at a ratio of 1.78.
    STDMETHODIMP SetCropAspectRatio(double x, double y) override {
        return Set<&S::AspectX, &S::AspectY>(Plainly, x, y);
    }
    STDMETHODIMP GetCropAspectRatio(double* x, double* y) override {
        return Get<&S::AspectX, &S::AspectY>(x, y);
    }
    STDMETHODIMP SetCropSidesRatio(double left, double right, double top, double bottom) override {
        // Two zero weights on one axis say nothing about how to split its cut. One zero is fine:
        // left 0 and right 1 take the whole horizontal cut from the right side.
        if ((left == 0 && right == 0) || (top == 0 && bottom == 0))
            return E_INVALIDARG;
        return Set<&S::LeftWeight, &S::RightWeight, &S::TopWeight, &S::BottomWeight>(Plainly, left, right,
                                                                                     top, bottom);
    }
    STDMETHODIMP GetCropSidesRatio(double* left, double* right, double* top, double* bottom) override {
        return Get<&S::LeftWeight, &S::RightWeight, &S::TopWeight, &S::BottomWeight>(left, right, top,
                                                                                     bottom);
    }
    STDMETHODIMP SetPreferredInputType(int code) override { return Set<&S::PreferredInput>(Plainly, code); }
    STDMETHODIMP GetPreferredInputType(int* code) override { return Get<&S::PreferredInput>(code); }
    STDMETHODIMP SetPreferredOutputType(int code) override { return Set<&S::PreferredOutput>(Plainly, code); }
    STDMETHODIMP GetPreferredOutputType(int* code) override { return Get<&S::PreferredOutput>(code); }
    STDMETHODIMP SetPreferredInputOrder(LPCWSTR order) override { return SetOrder(&S::InputOrder, order); }
    STDMETHODIMP GetPreferredInputOrder(LPWSTR order) override { return GetOrder(&S::InputOrder, order); }
    STDMETHODIMP SetPreferredOutputOrder(LPCWSTR order) override { return SetOrder(&S::OutputOrder, order); }
    STDMETHODIMP GetPreferredOutputOrder(LPWSTR order) override { return GetOrder(&S::OutputOrder, order); }
    STDMETHODIMP SetInputExactMatch(BOOL on) override { return Set<&S::ExactMatchInput>(Plainly, on); }
    STDMETHODIMP GetInputExactMatch(BOOL* on) override { return Get<&S::ExactMatchInput>(on); }
    STDMETHODIMP SetOutputExactMatch(BOOL on) override { return Set<&S::ExactMatchOutput>(Plainly, on); }
    STDMETHODIMP GetOutputExactMatch(BOOL* on) override { return Get<&S::ExactMatchOutput>(on); }
    // Both are percentages of the side that would be cut: a crop that takes no more than this from
    // it is left out, as Shrunk in the crop geometry decides.
    STDMETHODIMP SetCropTolerance(int horizontal, int vertical) override {
        return Set<&S::HorizontalTolerance, &S::VerticalTolerance>(Plainly, horizontal, vertical);
    }
    STDMETHODIMP GetCropTolerance(int* horizontal, int* vertical) override {
        return Get<&S::HorizontalTolerance, &S::VerticalTolerance>(horizontal, vertical);
    }
    STDMETHODIMP SetCropDirections(int directions) override {
        return Set<&S::Directions>(Plainly, directions);
    }
    STDMETHODIMP GetCropDirections(int* directions) override { return Get<&S::Directions>(directions); }
    // The mask drops what a caller left in the upper bytes: 0x101 becomes 1. A negative mode skips
    // it, since -1 would otherwise turn into 255 and reach the check as a different value.
    STDMETHODIMP SetHandlePARResize(int mode) override {
        // The mode is a byte in a 32-bit slot.
        return Set<&S::PARHandleResize>(Reshape, mode < 0 ? mode : mode & 0xFF);
    }
    STDMETHODIMP GetHandlePARResize(int* mode) override { return Get<&S::PARHandleResize>(mode); }
    // One code stands for three settings here: the method, the GDI+ mode and the zoom factor.
    // SetMethod takes it apart and GetMethod puts it together.
    STDMETHODIMP SetPARResizeMethod(int code) override {
        return SetMethod<&S::PARResampleFilter, &S::PARGDIPlusResizeType, &S::PARResampleScale>(code);
    }
    STDMETHODIMP GetPARResizeMethod(int* code) override {
        return GetMethod<&S::PARResampleFilter, &S::PARGDIPlusResizeType, &S::PARResampleScale>(code);
    }
    STDMETHODIMP SetResizeToScreenDimensions(BOOL on) override {
        return Set<&S::ResizeToScreen>(Reshape, on);
    }
    STDMETHODIMP GetResizeToScreenDimensions(BOOL* on) override { return Get<&S::ResizeToScreen>(on); }
    // ScreenResizeNeeded compares the cropped picture with the absolute values of these two, so a
    // sign makes no difference to the limit.
    STDMETHODIMP SetMaxInputResizeSize(int width, int height) override {
        return Set<&S::MaximumInputResizeWidth, &S::MaximumInputResizeHeight>(Reshape, width, height);
    }
    STDMETHODIMP GetMaxInputResizeSize(int* width, int* height) override {
        return Get<&S::MaximumInputResizeWidth, &S::MaximumInputResizeHeight>(width, height);
    }
    STDMETHODIMP SetResizeMethod(int code) override {
        return SetMethod<&S::ResizeResampleFilter, &S::ResizeGDIPlusResizeType, &S::ResizeResampleScale>(
            code);
    }
    STDMETHODIMP GetResizeMethod(int* code) override {
        return GetMethod<&S::ResizeResampleFilter, &S::ResizeGDIPlusResizeType, &S::ResizeResampleScale>(
            code);
    }
    STDMETHODIMP SetRemoveBordersX(BOOL on) override { return Set<&S::RemoveBlackBordersX>(Reshape, on); }
    STDMETHODIMP GetRemoveBordersX(BOOL* on) override { return Get<&S::RemoveBlackBordersX>(on); }
    STDMETHODIMP SetRemoveBordersY(BOOL on) override { return Set<&S::RemoveBlackBordersY>(Reshape, on); }
    STDMETHODIMP GetRemoveBordersY(BOOL* on) override { return Get<&S::RemoveBlackBordersY>(on); }
    STDMETHODIMP SetControlFFDShow(BOOL on) override { return Set<&S::ControlFFDShow>(Plainly, on); }
    STDMETHODIMP GetControlFFDShow(BOOL* on) override { return Get<&S::ControlFFDShow>(on); }
    STDMETHODIMP SetControlVobSub(BOOL on) override { return Set<&S::ControlVobSub>(Plainly, on); }
    STDMETHODIMP GetControlVobSub(BOOL* on) override { return Get<&S::ControlVobSub>(on); }
    STDMETHODIMP SetForceCompatibility(BOOL on) override { return Set<&S::ForceCompatibility>(Plainly, on); }
    STDMETHODIMP GetForceCompatibility(BOOL* on) override { return Get<&S::ForceCompatibility>(on); }
    STDMETHODIMP ReconnectOutput() override {
        return Guarded([&] { return FFilter.ReconnectOutput(); });
    }
    STDMETHODIMP SaveSettings() override {
        // The temporary lock lives until the end of the full expression, so no setter can change
        // the settings while they are being written.
        return Guarded([&] { return SaveRegistrySettings(FState.Lock()->Settings); });
    }
    // Checks in this order: a null name gives E_POINTER, a filter outside a graph E_UNEXPECTED,
    // and a graph without IGraphBuilder the error of its QueryInterface. The file is not touched
    // in these cases.
    STDMETHODIMP SaveGraph(LPCWSTR fileName) override {
        if (!fileName)
            return E_POINTER;
        const auto graph = FFilter.Graph();
        if (!graph.Get())
            return E_UNEXPECTED;
        ComPtr<IGraphBuilder> builder;
        if (const HRESULT result = graph->QueryInterface(IID_PPV_ARGS(builder.GetAddressOf()));
            FAILED(result))
            return result;
        return Guarded([&] { return SaveGraphToFile(*builder.Get(), fileName); });
    }

private:
    // Does nothing unless the graph is running. Set and SetOrder call it before they take the
    // state lock, so that the streaming thread is not shut out of the state during the wait; keep
    // that order.
    void HandShake() {
        if (FFilter.State() == State_Running)
            FState.WaitForFrameBoundary();
    }

    // Stores all the values, or none.
    template <auto... Members>
    HRESULT Set(Rules rules, auto... values) {
        // Tested ahead of the values, so a bad value for such a setting is reported as
        // E_UNEXPECTED while the graph runs.
        if (rules.RefusedWhileRunning && FFilter.State() == State_Running)
            return E_UNEXPECTED;
        // The members and the values are expanded in step, so their order has to agree. The whole
        // row is checked before the first store, which makes a refused call leave the settings as
        // they were, and it is refused without a wait.
        if (!(RowOf<Members>().Accepts(values) && ...))
            return E_INVALIDARG;
        if (rules.HandShakes)
            HandShake();
        // One lock spans the stores and the flag below. Related values, such as a width and its
        // height, therefore change together for whoever reads them under the lock.
        const auto state = FState.Lock();
        (RowOf<Members>().Set(state->Settings, values), ...);
        // Cleared under the same lock as the store: otherwise a reader could find the new values
        // with the flag still claiming that they are in effect.
        if (rules.Reapplies)
            state->SettingsApplied = false;
        return S_OK;
    }

    // Pairs the members with the pointers by position. The conversion is picked by the member's
    // type: an enum goes out as its number, a bool as 0 or -1, a double unchanged.
    template <auto... Members>
    HRESULT Get(auto*... values) {
        // Tested before the first write, so a call with one null pointer leaves the other targets
        // untouched.
        if (!(values && ...))
            return E_POINTER;
        const auto state = FState.Lock();
        ((*values = Outward(state->Settings.*Members)), ...);
        return S_OK;
    }

    // Splits the code by range: below zero it is a GDI+ mode, from ZoomCodeBase on a zoom factor,
    // and in between the method's own number. Thus -7 stores the GDI+ method with mode 7 and zoom
    // 0.
    template <auto Method, auto GdiPlusMode, auto Zoom>
    HRESULT SetMethod(int code) {
        // Goes through Set, so the three settings are accepted or refused as one, and the pipeline
        // is set up anew.
        const auto set = [&](auto method, double gdiPlusMode, int zoom) {
            return Set<Method, GdiPlusMode, Zoom>(Reapply, static_cast<int>(method), gdiPlusMode, zoom);
        };
        // Converted before it is negated, because the smallest int has no positive counterpart,
        // while a double holds it.
        if (code < 0)
            return set(ResizeMethod::GDIPlus, -static_cast<double>(code), 0);
        // The least zoom is 2: ZoomCodeBase itself and the two codes after it give 2, the next one
        // gives 3.
        if (code >= ZoomCodeBase)
            return set(ResizeMethod::IntegerZoom, 0, std::max(code - ZoomCodeBase, 2));
        // The mode and the zoom are zeroed, so nothing of an earlier GDI+ or zoom choice stays
        // behind. Whether the number is a known method is left to the row's check.
        return set(code, 0, 0);
    }

    // Folds the three settings into one number. GDI+ mode 7 reads as -7; for the integer zoom,
    // factor 2 reads as the method's own number and factor 5 as three more.
    template <auto Method, auto GdiPlusMode, auto Zoom>
    HRESULT GetMethod(int* code) {
        int gdiPlusMode, zoom;
        const HRESULT result = Get<Method, GdiPlusMode, Zoom>(code, &gdiPlusMode, &zoom);
        // A null `code` ends here with E_POINTER. The two locals are still unset then, and the
        // lines below would write through the null pointer.
        if (FAILED(result))
            return result;
        if (*code == Outward(ResizeMethod::GDIPlus))
            *code = -gdiPlusMode;
        else if (*code == Outward(ResizeMethod::IntegerZoom))
            *code += zoom - 2;
        return S_OK;
    }

    // Unlike Set, this has no running check and does not clear SettingsApplied. Null and empty
    // text are refused before the wait; other text is stored in normalized form, so it may read
    // back differently from what was passed.
    HRESULT SetOrder(FormatOrderList S::*member, LPCWSTR order) {
        if (!order)
            return E_POINTER;
        if (!*order)
            return E_INVALIDARG;
        HandShake();
        return Guarded([&] {
            // The right side of an assignment is evaluated first, so the text is converted and
            // normalized before the lock is taken, and an exception there leaves the old order in
            // place.
            FState.Lock()->Settings.*member = NormalizeFormatOrder(ToAnsi(order));
            return S_OK;
        });
    }

    // The interface passes no length, so the caller's buffer has to have room for
    // OrderTextCapacity wide characters.
    HRESULT GetOrder(FormatOrderList S::*member, LPWSTR order) {
        if (!order)
            return E_POINTER;
        return Guarded([&] {
            // The capacity counts the terminator: a longer order would be cut to one character
            // less and still be terminated.
            lstrcpynW(order, FromAnsi(FState.Lock()->Settings.*member).c_str(), OrderTextCapacity);
            return S_OK;
        });
    }

    // Takes a pointer to member so that one body serves both directions. The lock is held until
    // the copy is complete, and a failed copy is reported as E_FAIL whatever its cause.
    HRESULT CopyPreferredType(MediaType FilterState::*member, AM_MEDIA_TYPE* type) {
        if (!type)
            return E_POINTER;
        return SUCCEEDED(CopyMediaType(*type, (*FState.Lock()).*member)) ? S_OK : E_FAIL;
    }

    // Plain references that take no count: the filter and the state have to outlive this object.
    TFramclipper& FFilter;
    SharedState& FState;
};

}  // namespace

std::unique_ptr<TBCUnknown> MakeSettingsInterface(TFramclipper& filter, SharedState& state) {
    return std::make_unique<SettingsInterface>(filter, state);
}

}  // namespace framclip
