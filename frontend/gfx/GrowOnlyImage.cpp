/*
 * Keeps a pixman image over its own word buffer and replaces both when either side must grow.
 */
#include "frontend/gfx/GrowOnlyImage.hpp"

#include <algorithm>

namespace velmor::gfx {

bool GrowOnlyImage::reserve(int width, int height) {
    if (image_ && width <= width_ && height <= height_) return true;
    width_ = std::max(width, width_);
    height_ = std::max(height, height_);
    // Rows are rounded up to whole words: 10 pixels of 8 bits take (80 + 31) / 32 = 3 words, 12
    // bytes.
    const int strideWords = (width_ * PIXMAN_FORMAT_BPP(format_) + 31) / 32;
    words_.assign(static_cast<std::size_t>(strideWords) * static_cast<std::size_t>(height_), 0);
    image_.reset(pixman_image_create_bits(format_, width_, height_, words_.data(), strideWords * 4));
    return image_ != nullptr;
}

void GrowOnlyImage::clear(int width, int height) {
    const int strideWords = pixman_image_get_stride(image_.get()) / 4;
    pixman_fill(words_.data(), strideWords, PIXMAN_FORMAT_BPP(format_), 0, 0, width, height, 0);
}

}  // namespace velmor::gfx
