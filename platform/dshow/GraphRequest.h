// The life of a request to the graph to connect an output pin anew (IFilterGraph2::ReconnectEx or
// IFilterGraph::Reconnect), and what the pin's disconnections since its last connection broke.
//
// The graph may carry a request out before its call returns, or later on a thread of its own; it reports
// neither a later failure nor a request that it drops. So a request ends on what the pin sees, and at the
// latest once its patience is over. The pin tells it what happens, and asks it what to do:
//
//   state       event                                               next
//   Idle        Asked                                               Pending
//   Pending     Answered S_OK                                       Pending
//   Pending     Answered otherwise                                  Idle: refused
//   Pending     Parted: the pin let go, on some thread              Pending, apart on that thread
//   Pending     Parted: the pin's Disconnect failed                 Idle: the pins stay joined
//   Pending     Connecting, the graph's connection                  Connecting
//   Pending     Connecting, anybody else's                          Idle: not the graph's doing
//   Pending     Looked, on the thread that parted the pin           Idle: not at the graph's work
//   Pending     Looked or Connecting, the patience over, apart      Lapsed: the graph may connect late
//   Pending     Looked or Connecting, the patience over, joined     Idle: dropped; overdue if typed
//   Pending     Connecting, an overdue request's late connection    Pending
//   Lapsed      Connecting, the graph's connection                  Connecting
//   Lapsed      Connecting, an overdue request's late connection    Lapsed
//   Lapsed      Connecting, anybody else's                          Idle
//   any         Left: the filter leaves the graph                   Idle, holding nothing of it
//   Connecting  Returned: after the connection's news and repairs   Idle
//
// The graph's connection is a Connect of the pin to the very pin that it was connected to ("to the same
// pin"), on the thread that disconnected it if any did, and after ReconnectEx with the type that was asked
// for (or with no type or a partial one); within the patience, or later once the graph has parted the pin
// on a thread of its own. A step of the graph's may take as long as it takes within the patience: a
// renderer that is slow to let go is no sign of a dropped request. Once the patience is over nothing waits
// for the graph, but while the pin stays apart, a connection that it makes late is still known for its
// own. One request at a time. While the graph has parted the renderer and not yet the pin, nothing here
// changes: the request is pending, or dropped once its patience is over, and the pin, which still holds
// the renderer, changes its type for nobody meanwhile, not even to the type in force.
//
// A request dropped with the pins joined may still come, late, while a later one is pending: the graph
// works through its requests in turn. A connection to the same pin with the type that such an overdue
// request asked for is the graph's, and leaves the pending request standing; it is not the last that the
// graph makes, so nothing is told of it, and what the graph broke stays known until a connection is made.
//
// Connecting is told only of a Connect that is tried: one refused before that (a null pin, a pin that
// cannot be connected to this one) leaves the request, and what it broke, as they were. Only a
// disconnection that took place counts: a refused one, or one of a pin that was not connected, breaks
// nothing. No reference to the graph is counted, for the graph holds the filter: a request remembers
// which graph it asked, and ends when the filter leaves it. Leaving, it also lets go of what the pin's
// disconnections broke, the renderer's pin among it.
#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/dshow/MediaType.h"

namespace framclip {

// A connection as it stood: the peer and the type.
struct PinConnection {
    ComPtr<IPin> Peer;
    MediaType Type;
};

class GraphRequest {
public:
    // In ms, from the asking: long enough for a renderer to tear down a device and build another, and short
    // enough that a window thread that waits for it stays well clear of Windows' five seconds.
    static constexpr DWORD Patience = 3'000;

    // What the graph broke for a connection that it makes now, and the type to make it with: the one asked
    // for, or a change in place since then, which takes the place of the graph's.
    struct Connection {
        IFilterGraph* Graph;  // Not counted: only compared with the filter's own.
        std::optional<PinConnection> Broken;
        std::optional<MediaType> Type;
        // The late connection of an overdue request: made as it comes, and followed by OverdueReturned.
        bool Overdue = false;
    };

    GraphRequest();

    // Before the graph is called: it may be done before it returns. `typed` says that it was told the type.
    void Asked(IFilterGraph& graph, IPin& downstream, const AM_MEDIA_TYPE& type, bool typed);
    // Unless the graph took the request: what it broke, if it parted the pins and did not connect them.
    std::optional<Connection> Answered(HRESULT answer);
    // Every Disconnect of the pin, with what stood until then when it let go.
    void Parted(HRESULT result, std::optional<PinConnection> standing = std::nullopt);
    // Every Connect of the pin that is tried, before it is made; the graph's own connection, if it is that.
    // Throws std::bad_alloc, while copying what it hands back, having changed nothing.
    std::optional<Connection> Connecting(IPin* receiver, const AM_MEDIA_TYPE* type);
    // After the graph's own connection, once the filter has told what became of it and put back what it
    // had to.
    void Returned();
    // After an overdue request's late connection, with its result: once made, it is what stands.
    void OverdueReturned(HRESULT result);
    // Downstream has taken `type` in place while the graph has still to connect: it connects with that.
    void Carry(const AM_MEDIA_TYPE& type);
    void Left();

    // Whether the graph may still connect the pin as it was asked to. Ends the request that cannot, or lets
    // it lapse, as a look does (the table).
    bool Pending();
    // Whether the graph parted the pin for a request whose patience then ended, and nothing has tried to
    // connect the pin since: the graph may yet connect it, with the type that it was asked for. Ends or
    // lets lapse a pending request as Pending does.
    bool Lapsed();
    // Set while no request is pending and no connection of the graph's is under way.
    HANDLE Done() const { return FDone.get(); }
    // Whether this thread is inside the graph's own connection of the pin.
    bool InsideConnection() const { return FConnectionThread == GetCurrentThreadId(); }

    // A connection that puts back what the graph broke, made through the graph on this thread.
    class Restoring {
    public:
        explicit Restoring(GraphRequest& request)
            : FRequest(request), FOuter(request.FRestoringThread.exchange(GetCurrentThreadId())) {}
        Restoring(const Restoring&) = delete;
        Restoring& operator=(const Restoring&) = delete;
        ~Restoring() { FRequest.FRestoringThread = FOuter; }

    private:
        GraphRequest& FRequest;
        DWORD FOuter;
    };
    bool RestoringHere() const { return FRestoringThread == GetCurrentThreadId(); }

private:
    enum class State { Idle, Pending, Lapsed, Connecting };
    struct Request {
        IFilterGraph* Graph;  // Not counted: the graph holds the filter.
        ComPtr<IPin> Downstream;
        MediaType Asked;
        bool Typed = false;
        std::optional<MediaType> Carried;
        DWORD AskedAt = 0;      // GetTickCount.
        DWORD ApartThread = 0;  // The thread that disconnected the pin since the asking, if any did.
    };

    // All under FLock. Each hands back what it ended, to be let go of outside it.
    std::optional<Request> End();
    // Once the patience is over: Lapsed while the graph has the pin apart, else ended.
    std::optional<Request> Lapse();
    // Looked: ends, or lets lapse, a request that this thread's look shows can no longer come in time.
    std::optional<Request> Looked();
    bool PatienceOver() const;
    // A new connection stands, or none is left to put back: what broke until now, to be let go of.
    std::optional<PinConnection> ForgetBreaks();
    // Whether a Connect to `receiver` on this thread may be the graph's: the pin that the request is for, on
    // the thread that parted it if any did.
    bool FromTheGraphsSide(IPin* receiver) const;
    bool IsGraphsConnection(IPin* receiver, const AM_MEDIA_TYPE* type) const;
    // Whether it is an overdue request's late connection; forgets that request and those before it.
    bool TakeOverdue(IPin* receiver, const AM_MEDIA_TYPE* type);

    std::mutex FLock;  // Never held across a call to another object.
    State FState = State::Idle;
    std::optional<Request> FRequest;
    // The types that requests dropped with the pins joined asked for, the oldest first; only while a later
    // request is awaited. Bounded: a graph has few requests in hand at once.
    static constexpr std::size_t OverdueKept = 4;
    std::vector<MediaType> FOverdue;
    // Every disconnection that took place since the last connection that was tried counts, whoever made
    // it; what broke is known only when there was one.
    int FDisconnects = 0;
    std::optional<PinConnection> FBroken;

    std::atomic<DWORD> FConnectionThread = 0;
    std::atomic<DWORD> FRestoringThread = 0;
    const KernelHandle FDone;  // Manual reset.
};

}  // namespace framclip
