#include <vector>

#include "platform/os/Bitmap.h"

namespace framclip {

struct TBitmap::Native : std::vector<std::uint8_t> {
    using vector::vector;
};

TBitmap::TBitmap(int width, int height)
    : FNative(std::make_unique<Native>(std::size_t{4} * width * height)), FWidth(width), FHeight(height) {}

TBitmap::TBitmap(TBitmap&&) noexcept = default;
TBitmap& TBitmap::operator=(TBitmap&&) noexcept = default;
TBitmap::~TBitmap() = default;

std::uint8_t* TBitmap::Bits() {
    return FNative->data();
}

}  // namespace framclip
