// A source and a sink to put on either side of the filter.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/dshow/InputPin.h"
#include "platform/dshow/OutputPin.h"
#include "tests/support/TestFrame.h"

namespace framclip::test {

// Written without the filter's help. With an aspect ratio it has a VIDEOINFOHEADER2, and for RGB8 always
// a palette.
MediaType VideoType(const FrameLayout& layout, std::optional<Size> aspect = {}, const Palette& colors = {});
// Sets both rectangles.
MediaType WithPicture(MediaType type, const Rect& picture);
FrameLayout LayoutOf(const AM_MEDIA_TYPE& type);

template <class Pin>
class OnePinFilter : public TBCBaseFilter {
public:
    explicit OnePinFilter(REFCLSID classId = GUID_NULL) : TBCBaseFilter(nullptr, classId) {}

    Pin ThePin{*this};

private:
    std::span<TBCBasePin* const> Pins() override { return {&FPin, 1}; }

    TBCBasePin* const FPin = &ThePin;
};

// Has no thread: whoever calls Push is the streaming thread.
class SourcePin : public TBCBaseOutputPin {
public:
    explicit SourcePin(TBCBaseFilter& filter) : TBCBaseOutputPin(filter, L"Out") {}

    // `adjust` may change the sample before it goes.
    HRESULT Push(const TestFrame& frame, const std::function<void(IMediaSample&)>& adjust = {});
    // Sends a frame together with its new type.
    HRESULT Push(const TestFrame& frame, MediaType type);
    // Changes the type as a decoder does, without disconnecting.
    HRESULT Reconnect(const AM_MEDIA_TYPE& type);

    STDMETHODIMP Notify(IBaseFilter*, Quality quality) override;

    long BufferSize = 0;  // Before connecting; by default room for any full HD frame.
    REFERENCE_TIME ReportedLateness = 0;

private:
    HRESULT CheckMediaType(const AM_MEDIA_TYPE&) override { return S_OK; }
    HRESULT DecideBufferSize(IMemAllocator& allocator, ALLOCATOR_PROPERTIES& properties) override;
};

class SinkPin : public TBCBaseInputPin {
public:
    explicit SinkPin(TBCBaseFilter& filter) : TBCBaseInputPin(filter, L"In") {}

    STDMETHODIMP GetAllocator(IMemAllocator** allocator) override;
    STDMETHODIMP GetAllocatorRequirements(ALLOCATOR_PROPERTIES* properties) override;
    STDMETHODIMP Receive(IMediaSample* sample) override;
    STDMETHODIMP BeginFlush() override;
    STDMETHODIMP EndFlush() override;
    STDMETHODIMP EndOfStream() override;
    STDMETHODIMP NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;
    void Inactive() override;

    // The next sample that the filter takes will ask it for this type, as a renderer's does.
    void SwitchTo(const MediaType& type) { FNextType.Exchange(type); }

    // Like a paused renderer, Receive then waits for a flush or Stop.
    void Block();
    void WaitUntilBlocked();

    // Which types it takes; by default all.
    std::function<bool(const AM_MEDIA_TYPE&)> Accepts;
    // How many buffers it asks for; by default it asks nothing. Its own allocator grants no more than
    // `BuffersGranted`.
    std::optional<long> BuffersAsked;
    long BuffersGranted = 1000;
    // Sees each sample in place of Frames.
    std::function<void(IMediaSample&, const AM_MEDIA_TYPE&)> Inspect;

    std::vector<TestFrame> Frames;
    std::string Calls;  // The stream's other calls, each followed by a blank.

private:
    HRESULT CheckMediaType(const AM_MEDIA_TYPE& type) override {
        return !Accepts || Accepts(type) ? S_OK : S_FALSE;
    }
    void Record(const std::string& call);

    Locked<std::optional<MediaType>> FNextType;
    std::mutex FLock;
    std::condition_variable FChanged;
    bool FBlocks = false;
    bool FBlocked = false;
};

// Takes no new type on the connection that stands, as no renderer of Wine's does, so that the graph must
// connect it anew; or, if asked to, takes one only while not stopped. `Disconnected` is called once it has
// let go of its peer. With `SwitchesInPlace` it offers IPinConnection, as Windows' mixing renderers do,
// and says through it which types it could switch to on the connection that stands.
class FirmSinkPin : public Implements<SinkPin, IPinConnection> {
public:
    explicit FirmSinkPin(TBCBaseFilter& filter) : Implements(filter) {}

    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override {
        if (iid == __uuidof(IPinConnection) && !SwitchesInPlace)
            return E_NOINTERFACE;
        return Implements::NonDelegatingQueryInterface(iid, out);
    }

    STDMETHODIMP ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) override {
        if (Connecting)
            Connecting();
        if (IsConnected() && !(TakesWhileRunning && Filter().State() != State_Stopped))
            return VFW_E_ALREADY_CONNECTED;
        if (type && Receives && !Receives(*type))
            return VFW_E_TYPE_NOT_ACCEPTED;
        const HRESULT result = SinkPin::ReceiveConnection(connector, type);
        if (result == S_OK)
            Taken.push_back(LayoutOf(*type).Extent());
        return result;
    }
    STDMETHODIMP Disconnect() override {
        const HRESULT result = SinkPin::Disconnect();
        if (Disconnected)
            Disconnected();
        return result;
    }

    // IPinConnection
    STDMETHODIMP DynamicQueryAccept(const AM_MEDIA_TYPE* type) override {
        return type && SwitchesInPlace(*type) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
    }
    STDMETHODIMP NotifyEndOfStream(HANDLE) override { return E_NOTIMPL; }
    STDMETHODIMP IsEndPin() override { return S_OK; }
    STDMETHODIMP DynamicDisconnect() override { return E_NOTIMPL; }

    std::function<void()> Disconnected;
    std::function<void()> Connecting;  // Called first by every ReceiveConnection, on its thread.
    bool TakesWhileRunning = false;    // A new type on the connection that stands, while not stopped.
    // Which types a new connection may have, of those that it accepts when asked; by default all.
    std::function<bool(const AM_MEDIA_TYPE&)> Receives;
    std::function<bool(const AM_MEDIA_TYPE&)> SwitchesInPlace;
    std::vector<Size> Taken;  // The frame sizes of the connections that it took.
};

using TestSource = OnePinFilter<SourcePin>;
using TestSink = OnePinFilter<SinkPin>;

}  // namespace framclip::test
