#include "engine/base/Buffer.h"

#include <cstring>
#include <new>
#include <stdexcept>

namespace framclip {
namespace {

constexpr std::align_val_t CacheLine{64};

}  // namespace

void AlignedBuffer::Free::operator()(std::uint8_t* data) const {
    ::operator delete(data, CacheLine);
}

void AlignedBuffer::Resize(std::size_t size) {
    if (size == FSize)
        return;
    // The old block goes first: a 32-bit process may not have room for both.
    FData.reset();
    FSize = 0;
    if (size == 0)
        return;
    FData.reset(static_cast<std::uint8_t*>(::operator new(size, CacheLine)));
    std::memset(FData.get(), 0, size);
    FSize = size;
}

FrameView FrameBuffer::Reshape(const FrameLayout& layout) {
    FLayout = {};
    if (!IsWorkableSize(layout.Width, layout.Height))
        throw std::length_error("Frame size out of range");
    FStorage.Resize(layout.ImageSize());
    FLayout = layout;
    return View();
}

}  // namespace framclip
