#pragma once

#include "frontend/gfx/CairoHandles.hpp"

namespace velmor::gfx {

// A scratch Cairo context for measuring paths and testing points against them; it never draws.
class ShapeProbe {
public:
    ShapeProbe();
    // The context, with an identity matrix.
    cairo_t* get() const;

private:
    CairoSurface surface_;
    CairoContext context_;
};

}  // namespace velmor::gfx
