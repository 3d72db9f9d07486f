/*
 * Fills byte runs and frames with zeros, black or a repeated 32-bit value. FillBlackBeyond works
 * through FillBlack, which goes plane by plane and row by row; packed YUV and RGB rows pass on to
 * ClearBuffer, which ends in FillDWord for the former and in ZeroBuffer for the latter.
 */
#include "engine/kernels/Fill.h"

#include <cstring>

#include "engine/kernels/moves/Moves.h"
#include "engine/kernels/simd/Plain.h"

namespace framclip {
namespace {

constexpr int BlackLuma = 16;
constexpr int NeutralChroma = 128;

}  // namespace

void FillDWord(std::span<std::uint8_t> bytes, std::uint32_t value) {
    // A tail shorter than four bytes stays as it was: of 10 bytes, 8 are written.
    for (std::size_t x = 0; x + 4 <= bytes.size(); x += 4)
        StoreAs(bytes.data() + x, value);
}

void ZeroBuffer(std::span<std::uint8_t> bytes, InstructionSets sets) {
    using Bytes = std::span<std::uint8_t>;
    static constexpr Candidate<ZeroKernel, Bytes> Members[] = {
        {&ZeroBytesSSE2, Tier::SSE2, [](const Bytes& b) { return b.size() > 16 && IsAligned(b.data()); }},
        {&ZeroBytesMMX, Tier::MMX, [](const Bytes& b) { return b.size() > 8; }},
        {&ZeroBytes},
    };
    Choose<ZeroKernel, Bytes>(Members, sets, bytes)(bytes.data(), bytes.size());
}

void ClearBuffer(std::span<std::uint8_t> bytes, FormatCode format, InstructionSets sets) {
    if (Is420(format)) {
        // Each 2 by 2 cell takes four luma bytes and two chroma bytes, so 384 bytes make 64 cells:
        // 256 bytes of luma, then 128 of chroma.
        const std::size_t blocks = bytes.size() / 6;
        std::memset(bytes.data(), BlackLuma, 4 * blocks);
        std::memset(bytes.data() + 4 * blocks, NeutralChroma, 2 * blocks);
    } else if (IsYUVFormat(format)) {
        // Stored low byte first, UYVY begins with chroma 0x80 and the other packed formats with
        // luma 0x10.
        FillDWord(bytes, format == FormatCode::UYVY ? 0x10801080 : 0x80108010);
    } else {
        ZeroBuffer(bytes, sets);
    }
}

void FillBlack(const FrameView& frame, InstructionSets sets) {
    for (int index = 0; index < frame.PlaneCount(); ++index) {
        const auto plane = frame.Plane(index);
        for (int y = 0; y < plane.Rows; ++y) {
            // ClearBuffer expects luma and chroma together in one buffer, so single 4:2:0 planes
            // are filled here.
            if (Is420(frame.Format))
                std::memset(plane.Row(y), index == 0 ? BlackLuma : NeutralChroma, plane.RowBytes);
            else
                ClearBuffer({plane.Row(y), static_cast<std::size_t>(plane.RowBytes)}, frame.Format, sets);
        }
    }
}

void FillBlackBeyond(const FrameView& frame, Size picture, InstructionSets sets) {
    const Size kept = AlignSize(picture, ChromaCell(frame.Format));
    if (picture.Width < frame.Width)
        FillBlack(frame.Window({kept.Width, 0, frame.Width, picture.Height}), sets);
    if (picture.Height < frame.Height)
        FillBlack(frame.Window({0, kept.Height, frame.Width, frame.Height}), sets);
}

// Takes four bytes per pixel for granted and writes only the last of them.
void MakeOpaque(const FrameView& frame) {
    const int width = frame.Width;
    for (int y = 0; y < frame.Height; ++y) {
        std::uint8_t* const row = frame.Pixels.Row(y);
#pragma GCC unroll 4
        for (int x = 0; x < width; ++x)
            row[4 * x + 3] = 255;
    }
}

}  // namespace framclip
