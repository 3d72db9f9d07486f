// Painting memory and pictures with one value.
#pragma once

#include <cstdint>
#include <span>

#include "engine/base/CpuFeatures.h"
#include "engine/base/Frame.h"

namespace framclip {

// Leaves the bytes after the last whole dword.
void FillDWord(std::span<std::uint8_t> bytes, std::uint32_t value);

// With the widest stores that the instruction sets and the alignment allow.
void ZeroBuffer(std::span<std::uint8_t> bytes, InstructionSets sets);

// Fills the block of a whole frame with the format's black. Leaves the bytes that make no whole
// macropixel (4 bytes) or 4:2:0 block (6 bytes).
void ClearBuffer(std::span<std::uint8_t> bytes, FormatCode format, InstructionSets sets);

// Paints the pixels of a view black; in RGB8, with index 0.
void FillBlack(const FrameView& frame, InstructionSets sets);

// Paints what lies right of and below a picture at the view's top left, and the picture's share of any
// chroma sample that it only partly covers.
void FillBlackBeyond(const FrameView& frame, Size picture, InstructionSets sets);

// Sets the alpha of every pixel of a 32-bit view to 255.
void MakeOpaque(const FrameView& frame);

}  // namespace framclip
