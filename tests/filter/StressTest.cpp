// The module over time, and with several threads at it.
#include <windows.h>

#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <future>
#include <random>
#include <thread>

#include "tests/filter/FirmGraph.h"
#include "tests/support/windows/DeferringGraph.h"

namespace framclip::test {
namespace {

using enum FormatCode;
using Stress = ModuleTest;

int ThreadCount() {
    const KernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    THREADENTRY32 thread{};
    thread.dwSize = sizeof thread;
    int count = 0;
    for (BOOL found = Thread32First(snapshot.get(), &thread); found;
         found = Thread32Next(snapshot.get(), &thread))
        count += thread.th32OwnerProcessID == GetCurrentProcessId();
    return count;
}

// Wine counts neither kind of handle, so they are probed.
int KernelHandleCount() {
    int count = 0;
    for (std::uintptr_t handle = 4; handle < 4096; handle += 4) {
        DWORD flags;
        count += GetHandleInformation(reinterpret_cast<HANDLE>(handle), &flags) != 0;
    }
    return count;
}

int GdiObjectCount() {
    int count = 0;
    for (std::uintptr_t index = 1; index < 4096; ++index)
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0;
    return count;
}

std::size_t HeapBytes() {
    HANDLE heaps[64];
    std::size_t bytes = 0;
    for (HANDLE heap : std::span(heaps, GetProcessHeaps(std::size(heaps), heaps))) {
        HeapLock(heap);
        for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);)
            bytes += entry.wFlags & PROCESS_HEAP_ENTRY_BUSY ? entry.cbData : 0;
        HeapUnlock(heap);
    }
    return bytes;
}

// The first rounds fill the caches of the module and the system.
void ExpectNothingGrows(int rounds, const std::function<void()>& round) {
    round();
    round();
    const std::tuple counts(ThreadCount(), KernelHandleCount(), GdiObjectCount());
    const std::size_t bytes = HeapBytes();
    for (int i = 0; i < rounds; ++i)
        round();
    EXPECT_EQ(std::tuple(ThreadCount(), KernelHandleCount(), GdiObjectCount()), counts);
    EXPECT_LT(HeapBytes(), bytes + 16 * rounds);
}

// Tall enough for a pool of 8, and dithering to RGB8 at the fast level always uses the pool.
const FrameLayout Pooled{YUY2, 512, 288, true};

void UseThePool(TestGraph& graph) {
    graph.Settings->SetQualityLevel(0);
    graph.Settings->SetOutputQuantizationType(5);
}

// As the page's Apply and a player's own call may: each thread sets a crop and reconnects, and the sink
// makes every reconnection go through the graph.
TEST_F(Stress, TwoThreadsReconnectTheOutputThroughTheGraphAtOnce) {
    // The system's graph reconnects before it returns; the other one later, in the order asked.
    for (const bool deferred : {false, true}) {
        SCOPED_TRACE(deferred ? "a deferring graph" : "the system's graph");
        const auto deferring = deferred ? Make<DeferringGraph>(2) : ComPtr<DeferringGraph>();
        FirmGraph firm(deferred ? static_cast<IFilterGraph2*>(deferring.Get()) : nullptr);
        std::atomic<int> failures = 0;
        const auto alternate = [&](Size first, Size second) {
            return [&, first, second] {
                for (int round = 0; round < 100; ++round) {
                    const Size ratio = round % 2 ? second : first;
                    firm.Graph.Settings->SetCropAspectRatio(ratio.Width, ratio.Height);
                    failures += firm.Graph.Settings->ReconnectOutput() != S_OK;
                }
            };
        };
        // As a renderer that has its surfaces to free: the other thread may come in before the graph goes on
        // to disconnect the output.
        firm.Sink->ThePin.Disconnected = [] { SleepMilliseconds(1); };
        RunWithin(30, {alternate({16, 9}, {1, 1}), alternate({4, 3}, {2, 1})});
        EXPECT_EQ(failures, 0);
        if (deferred) {
            const std::vector<HRESULT> results = deferring->Settle();
            EXPECT_FALSE(results.empty());
            EXPECT_TRUE(std::ranges::all_of(results, [](HRESULT result) { return result == S_OK; }));
        }
        ASSERT_TRUE(firm.Joined());
        EXPECT_TRUE(firm.FollowsTheSettings());
    }
}

// Upstream reconnects, with the type that it has, just as the graph has disconnected the sink to reconnect
// the output. The output is connected still, but a change in place would reach a sink that takes any type,
// and leave it connected to an output that the graph then disconnects.
TEST_F(Stress, AnUpstreamReconnectionIsTurnedAwayWhileTheGraphReconnectsTheOutput) {
    FirmGraph firm;
    const MediaType before = firm.OutputType();
    std::future<HRESULT> upstream;
    bool outputWasConnected = false;
    firm.Sink->ThePin.Disconnected = [&, first = true]() mutable {
        if (!std::exchange(first, false))
            return;
        outputWasConnected = firm.OutputPeer() != nullptr;
        upstream = std::async(std::launch::async, [&] {
            const ComApartment apartment;
            return firm.Graph.Source.Reconnect(VideoType(FirmGraph::Pal));
        });
        upstream.wait_for(std::chrono::seconds(2));
    };
    firm.Graph.Settings->SetCropAspectRatio(1, 1);
    HRESULT reconnected = E_FAIL;
    RunWithin(30, {[&] { reconnected = firm.Graph.Settings->ReconnectOutput(); }});
    ASSERT_TRUE(upstream.valid());
    ASSERT_TRUE(outputWasConnected) << "The graph disconnected the output first";
    EXPECT_EQ(upstream.get(), VFW_E_WRONG_STATE);
    EXPECT_EQ(reconnected, S_OK);
    ASSERT_TRUE(firm.Joined());
    EXPECT_FALSE(SameMediaType(firm.OutputType(), before));
    EXPECT_TRUE(firm.FollowsTheSettings());
}

TEST_F(Stress, TheProbesSeeWhatTheyCount) {
    const std::tuple before(KernelHandleCount() + 1, GdiObjectCount() + 1);
    const std::size_t bytes = HeapBytes();
    const KernelHandle event(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    const GdiObject<HBRUSH> brush(CreateSolidBrush(1));
    const TestFrame frame(Pooled);
    EXPECT_EQ(std::tuple(KernelHandleCount(), GdiObjectCount()), before);
    EXPECT_GE(HeapBytes(), bytes + frame.Bytes().size());
}

TEST_F(Stress, WorkersRunOnlyWhileThereIsAStream) {
    TestGraph graph;
    UseThePool(graph);
    const int idle = ThreadCount();
    graph.Connect(VideoType(Pooled), RGB8);
    // One by one, for the graph would start threads of its own.
    for (IBaseFilter* filter : graph.Filters())
        filter->Pause();
    EXPECT_EQ(ThreadCount(), idle);
    graph.Process(TestFrame(Pooled));
    const int processors = ProcessorCount();
    EXPECT_EQ(ThreadCount(), idle + (processors > 1 && Pooled.Height / processors >= 32 ? processors : 0));
    for (IBaseFilter* filter : graph.Filters())
        filter->Stop();
    EXPECT_EQ(ThreadCount(), idle);
}

TEST_F(Stress, NothingGrowsOverManyFilters) {
    const TestFrame frame(Pooled);
    // One graph serves them all, for Wine loses a handle with each.
    ComPtr<IGraphBuilder> shared;
    CreateInProcess(CLSID_FilterGraph, shared);
    ExpectNothingGrows(30, [&, method = 0]() mutable {
        {
            TestGraph graph(shared.Get());
            UseThePool(graph);
            graph.Settings->SetPARResizeMethod(++method % 2 ? 1 : -3);
            graph.Start(VideoType(Pooled, Size{2, 1}), RGB8);
            graph.Process(frame);
        }
        EXPECT_EQ(CallExport("DllCanUnloadNow"), S_OK);
    });
}

TEST_F(Stress, NothingGrowsOverManyFramesAndChanges) {
    const TestFrame frame = TestFrame::Noise({YV12, 64, 48, true});
    TestGraph graph;
    graph.Sink.Inspect = [](IMediaSample&, const AM_MEDIA_TYPE&) {};
    graph.Start(VideoType(frame.Layout(), Size{16, 9}), RGB8);
    ExpectNothingGrows(100, [&] {
        for (int method : {1, -3, 6, 8}) {
            graph.Settings->SetPARResizeMethod(method);
            graph.Source.Push(frame, VideoType(frame.Layout(), Size{16, 9}));
            graph.Source.Push(frame);
        }
    });
}

TEST_F(Stress, NoFrameIsTornWhileOthersChangeEverything) {
    constexpr Size Sizes[] = {{512, 400}, {320, 240}, {640, 360}};
    const auto typeOf = [&](int index) {
        return VideoType({YV12, Sizes[index].Width, Sizes[index].Height, true}, Size{16, 9});
    };
    TestGraph graph;
    std::atomic<int> arrived = 0;
    graph.Sink.Inspect = [&](IMediaSample& sample, const AM_MEDIA_TYPE& type) {
        // Every frame is of one colour, and every byte of the output picture must be new.
        BYTE* data;
        sample.GetPointer(&data);
        const std::span bytes(data, LayoutOf(type).ImageSize());
        EXPECT_EQ(sample.GetActualDataLength(), std::ssize(bytes));
        const auto [darkest, brightest] = std::ranges::minmax(bytes);
        EXPECT_EQ(brightest, darkest);
        ++arrived;
    };
    graph.Start(typeOf(0));

    std::vector<std::jthread> threads;
    const auto keep = [&](int pause, std::function<void(int)> act) {
        threads.emplace_back([=](std::stop_token stop) {
            const ComApartment apartment;
            for (std::minstd_rand random(pause + 1); !stop.stop_requested(); SleepMilliseconds(pause))
                act(random() >> 8);
        });
    };
    // Its samples are large enough for any of the sizes.
    const TestFrame frames[] = {TestFrame({YV12, 640, 400}, 60), TestFrame({YV12, 640, 400}, 128),
                                TestFrame({YV12, 640, 400}, 200)};
    keep(0, [&, next = 0](int dice) mutable {
        const TestFrame& frame = frames[++next % 3];
        dice % 16 ? graph.Source.Push(frame) : graph.Source.Push(frame, typeOf(dice / 16 % 3));
    });
    keep(3, [&](int dice) {
        graph.Settings->SetPARResizeMethod(std::array{5, 6, 8, 25}[dice % 4]);
        graph.Settings->SetThreadsPerProcessor(1 + dice / 4 % 2);
        graph.Settings->SetUseSSE2(dice & 8);
        graph.Settings->SetUseMultithreading(dice & 16);
        graph.Settings->SetCropType(dice / 32 % 2);
    });
    keep(17, [&](int) {
        graph.Input->BeginFlush();
        graph.Input->EndFlush();
    });
    keep(29, [&](int dice) { graph.Source.Reconnect(typeOf(dice % 3)); });
    keep(101, [&](int) {
        graph.Control->Stop();
        graph.Settings->ReconnectOutput();
        graph.Control->Run();
    });

    // A deadlock, or a stream that never recovers, ends in the runner's time limit.
    while (arrived < 600)
        SleepMilliseconds(10);
    for (std::jthread& thread : threads)
        thread.request_stop();
    threads.clear();
}

}  // namespace
}  // namespace framclip::test
