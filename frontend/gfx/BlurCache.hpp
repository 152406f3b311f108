#pragma once

#include <cstdint>

#include "frontend/gfx/CairoHandles.hpp"
#include "frontend/gfx/Geometry.hpp"
#include "frontend/gfx/ShiftedCopy.hpp"

namespace velmor::gfx {

// The blur settings of one node and the blurred picture of what it drew last, kept in an offscreen
// surface that only grows. The surface lies in the node's own coordinates, so moving the node does not
// touch it.
class BlurCache {
public:
    BlurCache(double strength, int quality);

    double strength() const { return strength_; }
    int quality() const { return quality_; }
    // The box radius of one pass and how far the blur reaches beyond what was drawn.
    int radius() const;
    int reach() const { return radius() * quality_; }

    bool stale() const { return stale_; }
    void markStale() { stale_ = true; }

    // Starts a new picture covering `area` (whole pixels, node coordinates): returns a cleared context
    // whose matrix maps node coordinates into the surface.
    cairo_t* begin(const Rect& area);
    // Ends the picture: the caller has drawn and blurred it in place (see pixels()).
    void finish();
    // Forgets the picture: the node draws nothing.
    void clear();

    bool empty() const { return area_.empty(); }
    std::uint32_t* pixels() const;
    int strideWords() const;
    const Rect& area() const { return area_; }
    // The picture, to be painted in node coordinates.
    cairo_pattern_t* pattern() const { return pattern_.get(); }
    // The same pixels as pixman blends them, from the surface's origin, which lies at the area's origin.
    pixman_image_t* picture() const { return picture_.get(); }
    // The same pixels for painting between pixels (pixmanSamplerOf).
    pixman_image_t* sampler() const { return sampler_.get(); }
    int surfaceWidth() const;
    int surfaceHeight() const;
    // For laying the picture between pixels where it stays; forgotten with each new picture.
    ShiftedCopy& shifted() { return shifted_; }

private:
    double strength_;
    int quality_;
    bool stale_ = true;
    Rect area_;
    CairoSurface surface_;
    CairoContext context_;
    CairoPattern pattern_;
    PixmanImage picture_;
    PixmanImage sampler_;
    ShiftedCopy shifted_;
};

}  // namespace velmor::gfx
