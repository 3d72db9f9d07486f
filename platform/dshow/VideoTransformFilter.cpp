#include "platform/dshow/VideoTransformFilter.h"

#include <chrono>

namespace framclip {
namespace {

using Clock = std::chrono::steady_clock;
using ReferenceTime = std::chrono::duration<REFERENCE_TIME, std::ratio<1, 10'000'000>>;

// They tell a renderer which field comes first.
void CopyTypeSpecificFlags(IMediaSample& input, IMediaSample& output) {
    const auto from = Query<IMediaSample2>(&input);
    const auto to = Query<IMediaSample2>(&output);
    AM_SAMPLE2_PROPERTIES properties{};
    constexpr DWORD UpToTheFlags = offsetof(AM_SAMPLE2_PROPERTIES, dwSampleFlags);
    auto* const bytes = reinterpret_cast<BYTE*>(&properties);
    if (from.Get() && to.Get() && SUCCEEDED(from->GetProperties(UpToTheFlags, bytes)))
        to->SetProperties(UpToTheFlags, bytes);
}

}  // namespace

void TBCVideoTransformFilter::StartStreaming() {
    FAverageTransformTime = 0;
    FSampleSkipped = false;
    FQualityChanged = false;
    Flushed();
}

void TBCVideoTransformFilter::Flushed() {
    FLateness = 0;
    ForgetFailures();
}

void TBCVideoTransformFilter::ForgetFailures() {
    FFailingSince = NotFailing;
    FFailureReported = false;
}

HRESULT TBCVideoTransformFilter::Receive(IMediaSample& sample) {
    if (const HRESULT taken = TakeCarriedType(sample, Input(), PINDIR_INPUT); taken != S_OK)
        return Refuse(taken);
    if (ShouldSkipFrame(sample))
        return Skip();

    ComPtr<IMediaSample> output;
    if (const HRESULT result = InitializeOutputSample(sample, output); FAILED(result))
        return result;
    if (const HRESULT taken = TakeCarriedType(*output.Get(), Output(), PINDIR_OUTPUT); taken != S_OK)
        return Refuse(taken);

    const auto start = Clock::now();
    const HRESULT result = Transform(sample, *output.Get());
    const REFERENCE_TIME taken = std::chrono::duration_cast<ReferenceTime>(Clock::now() - start).count();
    FAverageTransformTime += (taken - FAverageTransformTime) / 16;
    if (FAILED(result))
        return Drop(sample, result);
    ForgetFailures();
    if (result != S_OK)
        return Skip();

    if (std::exchange(FSampleSkipped, false))
        output->SetDiscontinuity(TRUE);
    return Output().Deliver(*output.Get());
}

HRESULT TBCVideoTransformFilter::TakeCarriedType(IMediaSample& sample, TBCBasePin& pin,
                                                 PIN_DIRECTION direction) {
    const auto type = CarriedType(sample);
    if (!type || FormatBlock(*type).empty())
        return S_OK;
    const bool offerChanges = direction == PINDIR_INPUT && !pin.HasMediaType(*type);
    pin.SetMediaType(*type);
    if (offerChanges)
        Output().OfferChanged();
    const HRESULT result = SampleTypeChanged(direction);
    if (result == S_FALSE && direction == PINDIR_INPUT)
        Input().PendAgain(*type);
    return result;
}

// S_FALSE: the frame waits for a type that is on its way. Else the stream ends, and the player learns why.
HRESULT TBCVideoTransformFilter::Refuse(HRESULT failure) {
    if (failure == S_FALSE)
        return S_OK;
    NotifyEvent(EC_ERRORABORT, failure, 0);
    return failure;
}

// Upstream goes on, and the next frame may do better. Only a failure that lasts ends the stream.
HRESULT TBCVideoTransformFilter::Drop(IMediaSample& sample, HRESULT failure) {
    FSampleSkipped = true;
    REFERENCE_TIME now, stop;
    if (FAILED(sample.GetTime(&now, &stop)))
        now = std::chrono::duration_cast<ReferenceTime>(Clock::now().time_since_epoch()).count();
    REFERENCE_TIME since = NotFailing;
    FFailingSince.compare_exchange_strong(since, now);
    constexpr REFERENCE_TIME Lasting = 10'000'000;  // A second.
    if (since != NotFailing && now - since >= Lasting && !FFailureReported.exchange(true))
        NotifyEvent(EC_ERRORABORT, failure, 0);
    return S_OK;
}

// Skipping helps only when this filter takes a real share of a frame's time. A skipped frame is a frame
// caught up, so the renderer, which reports on the frames that it gets, is never starved.
bool TBCVideoTransformFilter::ShouldSkipFrame(IMediaSample& sample) {
    REFERENCE_TIME start, stop;
    if (sample.GetTime(&start, &stop) != S_OK || stop <= start)
        return false;
    const REFERENCE_TIME frame = stop - start;
    if (FAverageTransformTime <= frame / 4 || FLateness <= frame)
        return false;
    FLateness -= frame;
    return true;
}

HRESULT TBCVideoTransformFilter::InitializeOutputSample(IMediaSample& input, ComPtr<IMediaSample>& output) {
    REFERENCE_TIME start, stop;
    const bool timed = input.GetTime(&start, &stop) == S_OK;
    const DWORD flags = (FSampleSkipped ? AM_GBF_PREVFRAMESKIPPED : 0) |
                        (input.IsSyncPoint() == S_OK ? 0 : AM_GBF_NOTASYNCPOINT);
    const HRESULT result =
        Output().GetDeliveryBuffer(output, timed ? &start : nullptr, timed ? &stop : nullptr, flags);
    if (SUCCEEDED(result))
        CopyTypeSpecificFlags(input, *output.Get());
    return result;
}

HRESULT TBCVideoTransformFilter::Skip() {
    FSampleSkipped = true;
    if (!std::exchange(FQualityChanged, true))
        NotifyEvent(EC_QUALITY_CHANGE, 0, 0);
    return S_OK;
}

}  // namespace framclip
