/*
 * Times whole-frame conversions in three sections: against swscale and libyuv, with MMX and SSE2
 * against plain code, and with the worker pool against a single thread. A contestant is only a
 * recipe until its Prepare runs, which makes the converter and the pictures and returns the work
 * to be timed. The rows can therefore be added cheaply, before it is known which of them the
 * command line selects.
 */
#include <libyuv.h>

#include <utility>

#include "bench/Swscale.h"

namespace framclip::bench {
namespace {

using enum FormatCode;

struct Pair {
    FormatCode From, To;

    std::string Title(Size size) const { return Label(From, size) + " to " + std::string(Describe(To).Name); }
};

// `best` is the highest tier that it may use.
Contestant Ours(Pair pair, Size size, Tier best = Tier::SSE2, bool threads = false) {
    return {pair.Title(size), [=]() -> Work {
                const auto converter = Converter(threads);
                // Plain switches both instruction sets off, MMX leaves only the first on, and SSE2
                // switches on both.
                converter->SetUseMMX(best != Tier::Plain);
                converter->SetUseSSE2(best == Tier::SSE2);
                // The captures are made once, when Prepare runs, so painting and copying the
                // pictures is not part of a frame. They are shared pointers, which keep the
                // converter and both frames alive as long as the work.
                Work work = [converter, from = Picture(pair.From, size), to = Picture(pair.To, size)] {
                    // Convert wants a palette for every target, though none of the formats here is
                    // RGB8.
                    Palette unused;
                    converter->Bind(from->View());
                    converter->Convert(to->View(), unused);
                };
                // With threads, Streaming runs the first frames here, outside the timing, until
                // the pool has settled on its way of working.
                return threads ? Streaming(std::move(work)) : work;
            }};
}

// Gives a contestant another name for the Against column. The recipe is shared, but each Prepare
// still makes a converter of its own.
Contestant Named(const std::string& name, const Contestant& contestant) {
    return {name, contestant.Prepare};
}

using PeerCall = void (*)(const FrameView& a, const FrameView& b);

// libyuv's flags for the instruction sets up to SSSE3, with kCpuInitialized, which marks them as detected.
constexpr int UpToSsse3 =
    libyuv::kCpuInitialized | libyuv::kCpuHasX86 | libyuv::kCpuHasSSE2 | libyuv::kCpuHasSSSE3;

// The CPU mask holds for the whole process. It is set in Prepare because, set while the rows are
// added, the last row would decide it for all of them.
Contestant Libyuv(Pair pair, PeerCall call, bool upToSsse3) {
    return {upToSsse3 ? "libyuv, SSSE3 at most" : "libyuv", [=]() -> Work {
                // Each call reads the flags, which hold until the next libyuv contestant is set up; -1
                // detects them all again.
                libyuv::MaskCpuFlags(upToSsse3 ? UpToSsse3 : -1);
                return [call, from = Picture(pair.From, FullHD), to = Picture(pair.To, FullHD)] {
                    call(from->View(), to->View());
                };
            }};
}

void AddPeers() {
    const Pair pairs[] = {{YV12, RGB32}, {NV12, RGB32}, {YUY2, RGB32}, {RGB32, YV12},
                          {RGB24, YV12}, {YV12, YUY2},  {YUY2, YV12}};
    for (Pair pair : pairs) {
        // The mode in which the library is quickest for the pair.
        const ResizeMethod mode = pair.From == RGB32 ? ResizeMethod::NearestNeighbor : ResizeMethod::Fast;
        Compare(pair.Title(FullHD), Ours(pair, FullHD),
                Swscale({pair.From, FullHD}, {pair.To, FullHD}, PeerTier::Best, mode), 1);
    }

    // The lambdas capture nothing and so convert to plain function pointers. Planes are passed by
    // name, U before V as libyuv's I420 functions expect, whatever their order in memory.
    const std::pair<Pair, PeerCall> calls[] = {
        {{YV12, RGB32},
         [](const FrameView& a, const FrameView& b) {
             // libyuv names ARGB after the little-endian word: in memory the bytes lie as B, G, R,
             // A.
             libyuv::I420ToARGB(a.Pixels.Data, a.Pixels.Stride, a.U.Data, a.U.Stride, a.V.Data, a.V.Stride,
                                b.Pixels.Data, b.Pixels.Stride, a.Width, a.Height);
         }},
        {{NV12, RGB32},
         [](const FrameView& a, const FrameView& b) {
             // NV12 interleaves its chroma, so U's pointer and stride stand for the whole chroma
             // plane.
             libyuv::NV12ToARGB(a.Pixels.Data, a.Pixels.Stride, a.U.Data, a.U.Stride, b.Pixels.Data,
                                b.Pixels.Stride, a.Width, a.Height);
         }},
        {{YUY2, RGB32},
         [](const FrameView& a, const FrameView& b) {
             libyuv::YUY2ToARGB(a.Pixels.Data, a.Pixels.Stride, b.Pixels.Data, b.Pixels.Stride, a.Width,
                                a.Height);
         }},
        {{YV12, YUY2},
         [](const FrameView& a, const FrameView& b) {
             libyuv::I420ToYUY2(a.Pixels.Data, a.Pixels.Stride, a.U.Data, a.U.Stride, a.V.Data, a.V.Stride,
                                b.Pixels.Data, b.Pixels.Stride, a.Width, a.Height);
         }},
        {{YUY2, YV12},
         [](const FrameView& a, const FrameView& b) {
             libyuv::YUY2ToI420(a.Pixels.Data, a.Pixels.Stride, b.Pixels.Data, b.Pixels.Stride, b.U.Data,
                                b.U.Stride, b.V.Data, b.V.Stride, a.Width, a.Height);
         }},
    };
    for (const auto& [pair, call] : calls) {
        // Here libyuv may use all that the processor offers, so the limit lets our side take up to
        // half as long again.
        Compare(pair.Title(FullHD), Ours(pair, FullHD), Libyuv(pair, call, false), 1.5);
        // Held near the instruction sets of our own members, which end at SSE2.
        Compare(pair.Title(FullHD), Ours(pair, FullHD), Libyuv(pair, call, true), NoTarget);
    }
}

// One pair of each family.
void AddTiers() {
    for (Pair pair : {Pair{YV12, RGB32}, {RGB24, YV12}, {YUY2, NV12}, {RGB24, RGB32}}) {
        // Each tier is timed against plain code in a row of its own, so a ratio of 0.25 means four
        // times as fast as plain.
        const Contestant plain = Named("plain", Ours(pair, PalDVD, Tier::Plain));
        Compare(pair.Title(PalDVD) + ", MMX", Ours(pair, PalDVD, Tier::MMX), plain, 1);
        Compare(pair.Title(PalDVD) + ", SSE2", Ours(pair, PalDVD), plain, 1);
    }
}

// A job that stays on the calling thread gives 1, give or take the noise.
void AddPool() {
    const auto add = [](Pair pair, Size size, Tier best, const char* tier) {
        // Both sides use the same tier, so the ratio shows the pool's effect alone: 0.5 means that
        // the pool halves the time.
        Compare(pair.Title(size) + ", " + tier + ", with the pool", Ours(pair, size, best, true),
                Named("one thread", Ours(pair, size, best)), NoSlower);
    };
    add({YV12, RGB32}, PalDVD, Tier::SSE2, "SSE2");
    add({YV12, RGB32}, FullHD, Tier::MMX, "MMX");
    add({RGB32, YV12}, {3840, 2160}, Tier::SSE2, "SSE2");
}

// The numbers order these sections among those of all files, since main calls them in rising
// order.
const Section Peers(1, AddPeers), Tiers(2, AddTiers), Pool(3, AddPool);

}  // namespace
}  // namespace framclip::bench
