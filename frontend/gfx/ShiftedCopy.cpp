/*
 * Blends a picture through state kept between calls: a new placement clears the copy's flag, a
 * repeated one fills the copy, and further repeats reuse it.
 */
#include "frontend/gfx/ShiftedCopy.hpp"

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
        // If this fails, made_ stays false and the next draw here tries again.
        if (!copy_.reserve(width, height)) {
            blendShifted(target, plain, sampler, x, y, mask, box);
            return;
        }
        // The mask is not sampled in but applied at each blend, so a changing fade keeps the copy
        // valid.
        sampleShifted(sampler, x, y, box, copy_.get());
        made_ = true;
    }
    blendOver(target.at(target.x + box.left, target.y + box.top), copy_.get(), 0, 0, mask, width, height);
}

}  // namespace velmor::gfx
