#pragma once

#include <array>

#include "platform/dshow/TransformPins.h"

namespace framclip {

// A filter with one input and one output.
//
// The receive lock is held while a sample passes through. It is taken after the filter lock, never before.
class TBCTransformFilter : public TBCBaseFilter {
public:
    using TBCBaseFilter::TBCBaseFilter;

    STDMETHODIMP Stop() override;
    STDMETHODIMP Pause() override;
    STDMETHODIMP JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override;

    TBCTransformInputPin& Input() { return FInput; }
    TBCTransformOutputPin& Output() { return FOutput; }
    TBCCritSec& ReceiveLock() { return FReceiveLock; }

    // What the pins ask and tell the filter. Those with a result may throw.

    virtual HRESULT CheckConnect(PIN_DIRECTION direction) = 0;
    // Both answer questions (QueryAccept) as well as connections, so they change nothing that a question
    // must leave as it was; CompleteConnect follows a connection that is made.
    virtual HRESULT CheckInputType(const AM_MEDIA_TYPE& type) = 0;
    virtual HRESULT CheckTransform(const AM_MEDIA_TYPE& input, const AM_MEDIA_TYPE& output) = 0;
    // With both pins connected: whether downstream takes the output type that a change of the input to
    // `input` would give, when that differs from the one in force. S_OK or S_FALSE.
    virtual HRESULT CheckOutputFollows(const AM_MEDIA_TYPE& input) = 0;
    // The output types on offer, best first; VFW_S_NO_MORE_ITEMS past the last. When they follow the input's
    // type, the filter calls the output's OfferChanged as it records one that a connection brings,
    // and the video transform filter as a sample brings one.
    virtual HRESULT GetMediaType(int position, MediaType& type) = 0;
    virtual HRESULT CompleteConnect(PIN_DIRECTION direction) = 0;
    virtual void BreakConnect(PIN_DIRECTION direction) = 0;
    // Before and after a connection of a pin that a player or the graph asked for, with no lock of the
    // filter's held: the one time, for a connection made by a player's own call, that the filter may ask the
    // graph what it needs, or change the graph. `result` is the connection's; neither may throw.
    virtual void LookAround(PIN_DIRECTION) noexcept {}
    virtual void Connected(PIN_DIRECTION, HRESULT /*result*/) noexcept {}
    virtual HRESULT DecideBufferSize(IMemAllocator& allocator, ALLOCATOR_PROPERTIES& properties) = 0;
    // The input has been connected anew while the output was connected. On a failure `outputKept` says
    // whether the output still has the type that it had, so that the input may go back to its own.
    virtual HRESULT InputTypeChanged(const AM_MEDIA_TYPE& type, bool& outputKept) = 0;
    // The graph has connected the output anew as it was asked to (ReconnectThroughGraph), or has failed
    // to, now or later, on whatever thread it does that. `broken` is the connection that the graph broke
    // on the way, when that is known and nothing else has connected or disconnected the pin since.
    virtual void OutputReconnectedByGraph(HRESULT result, const std::optional<PinConnection>& broken) = 0;

    // With the receive lock held.
    virtual HRESULT Receive(IMediaSample& sample) = 0;
    // From any thread.
    virtual void AlterQuality(const Quality& quality) = 0;
    virtual void Flushed() = 0;

protected:
    // Called with both locks held, on leaving and on entering the stopped state.
    virtual void StartStreaming() {}
    virtual void StopStreaming() {}

private:
    std::span<TBCBasePin* const> Pins() override { return FPins; }

    TBCCritSec FReceiveLock;
    TBCTransformInputPin FInput{*this};
    TBCTransformOutputPin FOutput{*this};
    const std::array<TBCBasePin*, 2> FPins{&FInput, &FOutput};
};

}  // namespace framclip
