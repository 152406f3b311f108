#pragma once

#include <cstdint>

#include <cairo.h>

namespace velmor::gfx {

// A colour as 0xRRGGBB with its own opacity from 0 to 1.
struct Color {
    std::uint32_t rgb = 0xFFFFFF;
    double alpha = 1;
};

// Makes `color`, further faded by `opacity`, the source of the next drawing operation.
inline void useColor(cairo_t* cr, Color color, double opacity) {
    const auto channel = [&](int shift) { return ((color.rgb >> shift) & 0xFF) / 255.0; };
    cairo_set_source_rgba(cr, channel(16), channel(8), channel(0), color.alpha * opacity);
}

}  // namespace velmor::gfx
