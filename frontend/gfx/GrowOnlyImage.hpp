#pragma once

#include <cstdint>
#include <vector>

#include "frontend/gfx/CairoHandles.hpp"

namespace velmor::gfx {

// A pixman image of one format over memory that only grows: asked to hold a size it already holds, it keeps
// its pixels, so that contents of changing sizes (a typewriter's text, a fading light) are made again and
// again without allocating.
class GrowOnlyImage {
public:
    explicit GrowOnlyImage(pixman_format_code_t format) : format_(format) {}

    // Whether the image now holds at least `width` x `height` pixels; it grows, cleared, when it did not.
    // False when pixman cannot make it.
    bool reserve(int width, int height);
    // Clears the `width` x `height` pixels at the top left.
    void clear(int width, int height);
    // Null until a reserve() succeeds.
    pixman_image_t* get() const { return image_.get(); }

private:
    pixman_format_code_t format_;
    std::vector<std::uint32_t> words_;  // rows of whole 32-bit words, as pixman wants them
    PixmanImage image_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace velmor::gfx
