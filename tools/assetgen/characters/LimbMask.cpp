/*
 * Rasterises one tapered limb into a fresh mask, sized to match a frame canvas.
 */
#include "LimbMask.hpp"

#include "SpriteSheet.hpp"

namespace velmor::assetgen::characters {

Mask limbMask(Vec2 a, Vec2 b, double ra, double rb) {
    Mask mask(FRAME_WIDTH, FRAME_HEIGHT);
    mask.taperedCapsule(a, b, ra, rb);
    return mask;
}

}  // namespace velmor::assetgen::characters
