// Memory that is kept from frame to frame and replaced only when another size is needed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/base/Frame.h"

namespace framclip {

// Starts on a cache line, and so on a 16-byte boundary. New bytes are zero.
class AlignedBuffer {
public:
    // Keeps the content when the size is the same. Empty after it has thrown std::bad_alloc.
    void Resize(std::size_t size);
    std::span<std::uint8_t> Bytes() const { return {FData.get(), FSize}; }

private:
    struct Free {
        void operator()(std::uint8_t* data) const;
    };

    std::unique_ptr<std::uint8_t, Free> FData;
    std::size_t FSize = 0;
};

// A frame that owns its pixels.
class FrameBuffer {
public:
    // Throws std::length_error for a size that is not workable. Has no pixels after it has thrown.
    FrameView Reshape(const FrameLayout& layout);
    FrameView View() const { return FLayout.View(FStorage.Bytes().data()); }
    const FrameLayout& Layout() const { return FLayout; }
    std::span<std::uint8_t> Bytes() const { return FStorage.Bytes(); }

private:
    FrameLayout FLayout;
    AlignedBuffer FStorage;
};

}  // namespace framclip
