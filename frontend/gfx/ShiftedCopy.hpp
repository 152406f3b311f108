#pragma once

#include <cstdint>
#include <optional>

#include "frontend/gfx/CairoFixed.hpp"
#include "frontend/gfx/GrowOnlyImage.hpp"
#include "frontend/gfx/PixmanBlend.hpp"

namespace velmor::gfx {

// A picture laid between pixels at the same place frame after frame (a blurred light that fades where it
// is, wires that stand still): its samples are taken once into a copy on whole pixels, which is then
// blended plainly. The copy holds exactly the samples that blendShifted() blends, so the pixels are the
// same, at a fraction of the cost of filtering them again on every frame.
//
// The copy is made on the second draw in a row at the same place, so a picture that moves on every frame
// never pays for it. Its memory only grows and is reused for later copies.
class ShiftedCopy {
public:
    // The same as blendShifted() without opaque runs.
    void blend(const BlendTarget& target, pixman_image_t* plain, pixman_image_t* sampler, double x, double y,
               pixman_image_t* mask, const PixelBox& box);
    // The picture's pixels changed: the copy no longer holds its samples.
    void forget() { last_.reset(); }

private:
    struct Placement {
        double x;
        double y;
        PixelBox box;
        bool operator==(const Placement&) const = default;
    };

    std::optional<Placement> last_;
    bool made_ = false;
    GrowOnlyImage copy_{PIXMAN_a8r8g8b8};
};

}  // namespace velmor::gfx
