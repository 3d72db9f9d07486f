// What an application needs to use the filter: its class identifiers and its settings interface.
#pragma once

#include <windows.h>

#include <dshow.h>

namespace framclip {

inline constexpr wchar_t FilterName[] = L"Qoz Framclip";
inline constexpr CLSID CLSID_Framclipper = {
    0xE218D96C, 0x6D25, 0x4740, {0x86, 0x2D, 0xFC, 0x18, 0x68, 0xD9, 0x22, 0xCD}};
inline constexpr CLSID CLSID_FramclipperPropertyPage = {
    0xE341707A, 0x4A79, 0x4720, {0x85, 0xC3, 0xB8, 0xC4, 0x1D, 0x46, 0xAA, 0xA9}};

inline constexpr int OrderTextCapacity = 100;
inline constexpr int ZoomCodeBase = 65536;

// The order of the methods is binary interface and never changes.
//
// Any thread may call, and no setter waits for a frame. A refused call changes nothing: E_INVALIDARG for
// a value out of range, E_POINTER for a null pointer, E_UNEXPECTED in the wrong state. Any BOOL but 0 is
// true; getters answer -1. Media types are copies that the caller frees.
struct IFramclipper : IUnknown {
    STDMETHOD(SetAutoLoad)(BOOL on) = 0;
    STDMETHOD(GetAutoLoad)(BOOL* on) = 0;
    STDMETHOD(SetHandleInterlacedVideo)(BOOL on) = 0;
    STDMETHOD(GetHandleInterlacedVideo)(BOOL* on) = 0;
    STDMETHOD(SetHandleDVD)(BOOL on) = 0;
    STDMETHOD(GetHandleDVD)(BOOL* on) = 0;
    STDMETHOD(SetLoadFFDShow)(BOOL on) = 0;
    STDMETHOD(GetLoadFFDShow)(BOOL* on) = 0;
    STDMETHOD(SetLoadVobSub)(BOOL on) = 0;
    STDMETHOD(GetLoadVobSub)(BOOL* on) = 0;

    STDMETHOD(SetUseMMX)(BOOL on) = 0;
    STDMETHOD(GetUseMMX)(BOOL* on) = 0;
    STDMETHOD(SetUseSSE2)(BOOL on) = 0;
    STDMETHOD(GetUseSSE2)(BOOL* on) = 0;
    STDMETHOD(SetUseMultithreading)(BOOL on) = 0;
    STDMETHOD(GetUseMultithreading)(BOOL* on) = 0;
    STDMETHOD(SetControlProcessors)(BOOL on) = 0;
    STDMETHOD(GetControlProcessors)(BOOL* on) = 0;
    // 1 to 4.
    STDMETHOD(SetThreadsPerProcessor)(int count) = 0;
    STDMETHOD(GetThreadsPerProcessor)(int* count) = 0;
    // 0 idle to 6 time-critical.
    STDMETHOD(SetThreadPriority)(int priority) = 0;
    STDMETHOD(GetThreadPriority)(int* priority) = 0;
    // 0 fast, 1 high.
    STDMETHOD(SetQualityLevel)(int level) = 0;
    STDMETHOD(GetQualityLevel)(int* level) = 0;

    // Not while running.
    STDMETHOD(SetAcceptNegativeInputHeight)(BOOL on) = 0;
    STDMETHOD(GetAcceptNegativeInputHeight)(BOOL* on) = 0;
    STDMETHOD(SetAcceptNegativeOutputHeight)(BOOL on) = 0;
    STDMETHOD(GetAcceptNegativeOutputHeight)(BOOL* on) = 0;
    // The types that the filter prefers, not those that it has: video, with the subtype that the settings
    // asked for when a type was last checked (GUID_NULL before any), or those of a saved graph once loaded.
    STDMETHOD(GetInputMediaType)(AM_MEDIA_TYPE* type) = 0;
    STDMETHOD(GetOutputMediaType)(AM_MEDIA_TYPE* type) = 0;
    // A QuantizationType, 0 to 5.
    STDMETHOD(SetOutputQuantizationType)(int mode) = 0;
    STDMETHOD(GetOutputQuantizationType)(int* mode) = 0;
    // A DitheringType, 0 to 2.
    STDMETHOD(SetOutputDitheringType)(int mode) = 0;
    STDMETHOD(GetOutputDitheringType)(int* mode) = 0;
    // These four answer VFW_E_NOT_CONNECTED without a connection. The sizes are the frame's, as its bitmap
    // header has them: wider than the picture where a renderer asked for a wider pitch, and with a negative
    // height for top-down RGB.
    STDMETHOD(GetInputConnectionMediaType)(AM_MEDIA_TYPE* type) = 0;
    STDMETHOD(GetOutputConnectionMediaType)(AM_MEDIA_TYPE* type) = 0;
    STDMETHOD(GetInputVideoSize)(int* width, int* height) = 0;
    STDMETHOD(GetOutputVideoSize)(int* width, int* height) = 0;

    // 0 the monitor's ratio, 1 the custom ratio, 2 no crop.
    STDMETHOD(SetCropType)(int type) = 0;
    STDMETHOD(GetCropType)(int* type) = 0;
    STDMETHOD(SetCropAspectRatio)(double x, double y) = 0;
    STDMETHOD(GetCropAspectRatio)(double* x, double* y) = 0;
    // Each side's share of the cut.
    STDMETHOD(SetCropSidesRatio)(double left, double right, double top, double bottom) = 0;
    STDMETHOD(GetCropSidesRatio)(double* left, double* right, double* top, double* bottom) = 0;

    // 0 automatic, 1 same as input (output only: the input takes it as 0), else a FormatCode + 1.
    STDMETHOD(SetPreferredInputType)(int code) = 0;
    STDMETHOD(GetPreferredInputType)(int* code) = 0;
    STDMETHOD(SetPreferredOutputType)(int code) = 0;
    STDMETHOD(GetPreferredOutputType)(int* code) = 0;
    // Texts like "+10;-7;". A getter writes at most OrderTextCapacity characters, the zero included.
    STDMETHOD(SetPreferredInputOrder)(LPCWSTR order) = 0;
    STDMETHOD(GetPreferredInputOrder)(LPWSTR order) = 0;
    STDMETHOD(SetPreferredOutputOrder)(LPCWSTR order) = 0;
    STDMETHOD(GetPreferredOutputOrder)(LPWSTR order) = 0;
    STDMETHOD(SetInputExactMatch)(BOOL on) = 0;
    STDMETHOD(GetInputExactMatch)(BOOL* on) = 0;
    STDMETHOD(SetOutputExactMatch)(BOOL on) = 0;
    STDMETHOD(GetOutputExactMatch)(BOOL* on) = 0;

    // In percent.
    STDMETHOD(SetCropTolerance)(int horizontal, int vertical) = 0;
    STDMETHOD(GetCropTolerance)(int* horizontal, int* vertical) = 0;
    // 0 both, 1 left and right, 2 top and bottom.
    STDMETHOD(SetCropDirections)(int directions) = 0;
    STDMETHOD(GetCropDirections)(int* directions) = 0;
    // 0 none, 1 upscale, 2 downscale. Not while running.
    STDMETHOD(SetHandlePARResize)(int mode) = 0;
    STDMETHOD(GetHandlePARResize)(int* mode) = 0;
    // A ResizeMethod 0 to 27, a GDI+ mode -1 to -8, or ZoomCodeBase plus a zoom factor (one under 2 counts as
    // 2). For a zoom the getter answers 25 plus the factor, which for the factors 0 to 2 reads like the
    // methods 25 to 27: 27 itself sets a zoom of factor 0, read back as 25. Method 2 sets GDI+ with no mode,
    // read back as 0.
    STDMETHOD(SetPARResizeMethod)(int code) = 0;
    STDMETHOD(GetPARResizeMethod)(int* code) = 0;
    // Neither while running.
    STDMETHOD(SetResizeToScreenDimensions)(BOOL on) = 0;
    STDMETHOD(GetResizeToScreenDimensions)(BOOL* on) = 0;
    STDMETHOD(SetMaxInputResizeSize)(int width, int height) = 0;
    STDMETHOD(GetMaxInputResizeSize)(int* width, int* height) = 0;
    // Coded like the PAR method.
    STDMETHOD(SetResizeMethod)(int code) = 0;
    STDMETHOD(GetResizeMethod)(int* code) = 0;
    // Neither while running.
    STDMETHOD(SetRemoveBordersX)(BOOL on) = 0;
    STDMETHOD(GetRemoveBordersX)(BOOL* on) = 0;
    STDMETHOD(SetRemoveBordersY)(BOOL on) = 0;
    STDMETHOD(GetRemoveBordersY)(BOOL* on) = 0;

    STDMETHOD(SetControlFFDShow)(BOOL on) = 0;
    STDMETHOD(GetControlFFDShow)(BOOL* on) = 0;
    STDMETHOD(SetControlVobSub)(BOOL on) = 0;
    STDMETHOD(GetControlVobSub)(BOOL* on) = 0;
    STDMETHOD(SetForceCompatibility)(BOOL on) = 0;
    STDMETHOD(GetForceCompatibility)(BOOL* on) = 0;

    // Makes changes of the geometry take effect; only while stopped. The settings stay whatever it answers.
    //   S_OK                     the output has the type that the settings give; or a request of exactly
    //                            that type stands with the graph, which may carry it out later; or the pins
    //                            are apart with no request of the graph's lapsed
    //   VFW_E_WRONG_STATE        the graph is still at work after 3 s from the start of the call, or has the
    //                            pins apart for a request that it may yet carry out late; or the call comes
    //                            again from inside one on the same thread, or another caller holds it, or
    //                            the filter lock, that long
    //   E_UNEXPECTED             the filter is not stopped; or the graph answered a success other than S_OK
    //                            and S_FALSE
    //   VFW_E_NOT_CONNECTED      the renderer is apart; or, where the renderer takes the type only as a new
    //                            connection, the filter is in no graph or the graph says the pin was not
    //                            connected
    //   VFW_E_NOT_STOPPED        the filter left the stopped state before the graph could be asked
    //   VFW_E_TYPE_NOT_ACCEPTED  no output type can be built, or the renderer says no; a refusal code of
    //                            the renderer's own is passed on as it is
    //   anything else            the graph's own failure, or the allocator's in a change in place
    STDMETHOD(ReconnectOutput)() = 0;
    // Writes the registry.
    STDMETHOD(SaveSettings)() = 0;
    // Writes the graph that the filter is in to a graph file.
    STDMETHOD(SaveGraph)(LPCWSTR fileName) = 0;
};

}  // namespace framclip

__CRT_UUID_DECL(framclip::IFramclipper, 0xE75DEA0A, 0x9AC0, 0x4D0A, 0x8F, 0x8F, 0xBE, 0x51, 0xC5, 0x6D, 0xAC,
                0x02)
