#include "platform/dshow/GraphRequest.h"

#include <algorithm>
#include <utility>

namespace framclip {

GraphRequest::GraphRequest() : FDone(CreateEventW(nullptr, TRUE, TRUE, nullptr)) {
    FOverdue.reserve(OverdueKept);
}

void GraphRequest::Asked(IFilterGraph& graph, IPin& downstream, const AM_MEDIA_TYPE& type, bool typed) {
    Request request{&graph, &downstream, type, typed, std::nullopt, GetTickCount(), 0};
    std::optional<Request> ended;
    std::scoped_lock lock(FLock);
    ended = End();
    FRequest = std::move(request);
    FState = State::Pending;
    ResetEvent(FDone.get());
}

std::optional<GraphRequest::Connection> GraphRequest::Answered(HRESULT answer) {
    std::optional<Request> ended;
    std::scoped_lock lock(FLock);
    if (answer == S_OK || FState != State::Pending)
        return std::nullopt;
    std::optional<Connection> connection;
    if (FDisconnects > 0)
        connection = {FRequest->Graph, FDisconnects == 1 ? FBroken : std::nullopt, std::nullopt};
    ended = End();
    return connection;
}

void GraphRequest::Parted(HRESULT result, std::optional<PinConnection> standing) {
    std::optional<Request> ended;
    std::optional<PinConnection> replaced;
    std::scoped_lock lock(FLock);
    if (result == S_OK) {
        ++FDisconnects;
        if (standing)
            replaced = std::exchange(FBroken, std::move(standing));
    }
    if (FState != State::Pending)
        return;
    if (FAILED(result))
        ended = End();
    else if (result == S_OK)
        FRequest->ApartThread = GetCurrentThreadId();
}

std::optional<GraphRequest::Connection> GraphRequest::Connecting(IPin* receiver, const AM_MEDIA_TYPE* type) {
    std::optional<Request> ended;
    std::optional<PinConnection> broken;
    std::scoped_lock lock(FLock);
    // The copies come first, so that running out of memory changes nothing.
    const bool lapsing = FState == State::Pending && PatienceOver();
    const bool dropping = lapsing && !FRequest->ApartThread;  // Lapse, below, ends it: the pins are joined.
    const bool awaited = FState == State::Lapsed || (FState == State::Pending && !dropping);
    std::optional<Connection> connection;
    if (awaited && IsGraphsConnection(receiver, type))
        connection = {FRequest->Graph, FDisconnects == 1 ? FBroken : std::nullopt,
                      FRequest->Carried ? FRequest->Carried : FRequest->Asked};
    if (lapsing)
        ended = Lapse();
    if (connection) {
        FState = State::Connecting;
        FConnectionThread = GetCurrentThreadId();
        ResetEvent(FDone.get());
    } else if (awaited && TakeOverdue(receiver, type)) {
        return Connection{FRequest->Graph, std::nullopt, std::nullopt, true};
    } else if (awaited) {
        ended = End();
    }
    // The graph works in turn: nothing that it was asked for before comes after this.
    FOverdue.clear();
    broken = ForgetBreaks();
    return connection;
}

void GraphRequest::OverdueReturned(HRESULT result) {
    std::optional<PinConnection> broken;
    std::scoped_lock lock(FLock);
    if (SUCCEEDED(result))
        broken = ForgetBreaks();
}

void GraphRequest::Returned() {
    std::optional<Request> ended;
    std::scoped_lock lock(FLock);
    FConnectionThread = 0;
    if (FState == State::Connecting)
        ended = End();
    else if (FState == State::Idle)
        SetEvent(FDone.get());
}

void GraphRequest::Carry(const AM_MEDIA_TYPE& type) {
    MediaType carried = type;
    std::scoped_lock lock(FLock);
    if (FState == State::Pending)
        FRequest->Carried = std::move(carried);
}

void GraphRequest::Left() {
    std::optional<Request> ended;
    std::optional<PinConnection> broken;
    std::scoped_lock lock(FLock);
    if (FState != State::Idle)
        ended = End();
    FOverdue.clear();
    broken = ForgetBreaks();
}

bool GraphRequest::Pending() {
    std::optional<Request> ended;
    std::scoped_lock lock(FLock);
    ended = Looked();
    return FState == State::Pending || FState == State::Connecting;
}

bool GraphRequest::Lapsed() {
    std::optional<Request> ended;
    std::scoped_lock lock(FLock);
    ended = Looked();
    return FState == State::Lapsed;
}

std::optional<GraphRequest::Request> GraphRequest::Looked() {
    if (FState != State::Pending)
        return std::nullopt;
    if (FRequest->ApartThread == GetCurrentThreadId())
        return End();
    return PatienceOver() ? Lapse() : std::nullopt;
}

std::optional<GraphRequest::Request> GraphRequest::End() {
    FState = State::Idle;
    if (!FConnectionThread)
        SetEvent(FDone.get());
    return std::exchange(FRequest, std::nullopt);
}

std::optional<GraphRequest::Request> GraphRequest::Lapse() {
    if (!FRequest->ApartThread) {
        auto dropped = End();
        if (dropped->Typed) {
            // Moved into room kept for it: nothing here throws.
            if (FOverdue.size() == OverdueKept)
                FOverdue.erase(FOverdue.begin());
            FOverdue.push_back(std::move(dropped->Asked));
        }
        return dropped;
    }
    FState = State::Lapsed;
    SetEvent(FDone.get());
    return std::nullopt;
}

std::optional<PinConnection> GraphRequest::ForgetBreaks() {
    FDisconnects = 0;
    return std::exchange(FBroken, std::nullopt);
}

bool GraphRequest::PatienceOver() const {
    return GetTickCount() - FRequest->AskedAt >= Patience;
}

bool GraphRequest::FromTheGraphsSide(IPin* receiver) const {
    const Request& request = *FRequest;
    return receiver && receiver == request.Downstream.Get() &&
           (!request.ApartThread || request.ApartThread == GetCurrentThreadId());
}

bool GraphRequest::IsGraphsConnection(IPin* receiver, const AM_MEDIA_TYPE* type) const {
    const Request& request = *FRequest;
    if (!FromTheGraphsSide(receiver))
        return false;
    const bool complete = type && type->majortype != GUID_NULL && type->formattype != GUID_NULL;
    return !complete || !request.Typed || SameMediaType(request.Asked, *type);
}

bool GraphRequest::TakeOverdue(IPin* receiver, const AM_MEDIA_TYPE* type) {
    if (!type || !FromTheGraphsSide(receiver))
        return false;
    const auto found =
        std::ranges::find_if(FOverdue, [&](const MediaType& asked) { return SameMediaType(asked, *type); });
    if (found == FOverdue.end())
        return false;
    FOverdue.erase(FOverdue.begin(), found + 1);
    return true;
}

}  // namespace framclip
