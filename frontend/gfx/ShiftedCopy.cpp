#include "frontend/gfx/ShiftedCopy.hpp"

#include <algorithm>

namespace velmor::gfx {

void ShiftedCopy::blend(const BlendTarget& target, pixman_image_t* plain, pixman_image_t* sampler, double x,
                        double y, pixman_image_t* mask, const PixelBox& box) {
    const Placement now{x, y, box};
    if (!samplesBetweenPixels(x, y) || last_ != now) {
        last_ = now;
        made_ = false;
        blendShifted(target, plain, sampler, x, y, mask, box);
        return;
    }
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    if (!made_) {
        if (!reserve(width, height)) {
            blendShifted(target, plain, sampler, x, y, mask, box);
            return;
        }
        sampleShifted(sampler, x, y, box, copy_.get());
        made_ = true;
    }
    blendOver({target.surface, target.image, target.x + box.left, target.y + box.top}, copy_.get(), 0, 0,
              mask, width, height);
}

bool ShiftedCopy::reserve(int width, int height) {
    if (copy_ && width <= width_ && height <= height_) return true;
    width_ = std::max(width, width_);
    height_ = std::max(height, height_);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    copy_.reset(pixman_image_create_bits(PIXMAN_a8r8g8b8, width_, height_, pixels_.data(), width_ * 4));
    return copy_ != nullptr;
}

}  // namespace velmor::gfx
